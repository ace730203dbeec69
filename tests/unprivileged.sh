#!/usr/bin/env bash
# Runs a test program as an ordinary user when the suite runs as root, who ignores permission bits.
# The program (and a leak-suppression file named in LSAN_OPTIONS) is copied to a folder that user can
# reach, since the checkout may lie under a folder only root may enter.
#
# The run fails when it runs no test: a pattern that matches none, as after a test was renamed, must
# not pass with nothing checked.
set -euo pipefail
source "$(dirname "$0")/counted.sh"
reachable=""
trap 'rm -rf ${reachable:+"$reachable"}' EXIT

if [ "$(id -u)" -ne 0 ]; then
  RunCounted "$@"
  exit
fi
reachable=$(mktemp -d /tmp/element-tarvin-unprivileged.XXXXXX)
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
RunCounted setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME=/tmp "$program" "$@"
