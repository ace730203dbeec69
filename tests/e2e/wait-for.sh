# shellcheck shell=bash
# WaitFor SECONDS COMMAND...: waits up to SECONDS for the command (a function of the test's too) to
# succeed, asking again every 50 ms; fails when it never does. Shared by the X11 and Wayland helpers.

WaitFor() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
