#!/usr/bin/env bash
# The windows around the main window lie wholly on the screen, frames included, on the screens and
# at the scales a learner meets: the elements and progress windows opened from the results list and
# the about box, at 1024x768 and 1280x1024, at scales 1, 1.5 and 2. Screen and scale are given:
# on-screen.sh PROGRAM ARTIFACTS SCREEN SCALE.
source "$(dirname "$0")/desktop.sh"
screen=${3:-1024x768}
scale=${4:-1}
/usr/bin/python3 "$(dirname "$0")/results-file.py" "$APP_DIR/results.dat" 'Ada|10|20|45000.5' 'Ada|15|20|45001.5'
StartDesktop openbox "$screen"
export QT_SCALE_FACTOR=$scale
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Activate "$main"

# Fails unless window $1, its frame included, lies within the screen.
OnScreen() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  local screenWidth=${screen%x*} screenHeight=${screen#*x}
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le "$screenWidth" ] &&
    [ $((y + h + bottom)) -le "$screenHeight" ] ||
    Fail "$2 at $screen, scale $scale: ${w}x${h} at $x,$y with a frame of $left,$right,$top,$bottom"
}

# Opens a window with key $1 from the main window, checks that window (titled $2) and closes it.
CheckWindow() {
  local window
  Activate "$main"
  Keys "$1"
  window=$(FindWindow "$2") || Fail "$1 opened no window \"$2\""
  Settle "$window"
  WindowManagerSettle
  Screenshot "$window" "on-screen-$screen-$scale-$1"
  OnScreen "$window" "\"$2\""
  Keys Escape
  WaitFor "$PATIENCE" Vanished "$2" || Fail "Escape did not close \"$2\""
}

# The results list first, whose rows the learner's windows are for.
Keys alt+r
WaitFor "$PATIENCE" IsActive "$main" || Fail "the main window lost the focus"
CheckWindow ctrl+e "Elements of Ada"
CheckWindow ctrl+p "Progress of Ada"
CheckWindow alt+i "About..."
Activate "$main"
Keys alt+F4
AnswerWarning Return "no confirmation before quitting"
WaitForExit || Fail "the program did not end cleanly"
echo "on screen at $screen, scale $scale: ok"
