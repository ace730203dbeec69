#!/usr/bin/env bash
# Runs a test program as an ordinary user when the suite runs as root, who ignores permission bits.
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME=/tmp "$@"
fi
exec "$@"
