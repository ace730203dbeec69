#!/usr/bin/env bash
# Runs a test program as an ordinary user when the suite runs as root, who ignores permission bits.
# The program, and a leak-suppression file named in LSAN_OPTIONS, are handed over to that user
# (hand-over.sh), since the checkout may lie under a folder only root may enter.
#
# The run fails when it runs no test: a pattern that matches none, as after a test was renamed, must
# not pass with nothing checked.
set -euo pipefail
source "$(dirname "$0")/counted.sh"
source "$(dirname "$0")/hand-over.sh"
reachable=""
trap 'rm -rf ${reachable:+"$reachable"}' EXIT

if [ "$(id -u)" -ne 0 ]; then
  RunCounted "$@"
  exit
fi
reachable=$(HandOverFolder unprivileged)
HandOver "$reachable" "$1"
program="$reachable/$(basename "$1")"
shift
HandOverSuppressions "$reachable"
RunCounted setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME=/tmp "$program" "$@"
