#!/usr/bin/env bash
# Runs a command on a private display of a real window system, for the widget tests' runs beside
# the offscreen one: `x11` is a bare Xvfb without a window manager, `wayland` a headless sway (see
# e2e/wayland.sh). Prints the display's own log when the command fails; a test program that runs no
# test fails too.
set -euo pipefail
system=$1
shift
source "$(dirname "$0")/e2e/wayland.sh"
source "$(dirname "$0")/counted.sh"

case $system in
  x11)
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$WORK/display" 2>"$WORK/xvfb.log" &
    PIDS+=($!)
    WaitFor 30 test -s "$WORK/display" || Fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(head -n1 "$WORK/display")" QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    ClientRuntime
    ;;
  wayland) StartCompositor ;;
  weston) StartWeston ;;
  *) Fail "no window system called $system" ;;
esac

status=0
RunCounted "$@" || status=$?
for log in "$WORK/sway.log" "$WORK/weston.log"; do
  [ "$status" -eq 0 ] || [ ! -s "$log" ] || { echo "--- the compositor's log:"; tail -n 30 "$log"; }
done
exit "$status"
