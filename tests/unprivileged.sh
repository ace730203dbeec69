#!/usr/bin/env bash
# Runs a test program as an ordinary user when the suite runs as root, who ignores permission bits.
# The program (and a leak-suppression file named in LSAN_OPTIONS) is copied to a folder that user can
# reach, since the checkout may lie under a folder only root may enter.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
reachable=$(mktemp -d /tmp/element-tarvin-unprivileged.XXXXXX)
trap 'rm -rf "$reachable"' EXIT
chmod 755 "$reachable"
program="$reachable/$(basename "$1")"
cp "$1" "$program"
shift
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]]; then
  cp "${BASH_REMATCH[1]}" "$reachable/lsan.supp"
  LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$reachable/lsan.supp}
  export LSAN_OPTIONS
fi
chmod -R a+rX "$reachable"
setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME=/tmp "$program" "$@"
