# shellcheck shell=bash
# RunCounted runs a test program with its output shown, and fails when the program's summary counts
# no test run: a selection that matches none, as after a test was renamed, must not pass with nothing
# checked. Source it.

RunCounted() {
  local log status=0
  log=$(mktemp)
  "$@" | tee "$log" || status=$?
  if [ "$status" -eq 0 ] && ! grep -Eq '^\[==========\] [1-9][0-9]* tests? from .* ran\.' "$log"; then
    echo "$(basename "$0"): no test ran; the selection matches none" >&2
    status=1
  fi
  rm -f "$log"
  return "$status"
}
