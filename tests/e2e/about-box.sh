#!/usr/bin/env bash
# The information button opens the about box, modally, as often as it is pressed; Escape and Enter
# close it, and the main window is usable again afterwards.
source "$(dirname "$0")/desktop.sh"

StartDesktop
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Activate "$main"
for key in Escape Return; do
  # The information button, in the window's own coordinates.
  xdotool mousemove --window "$main" 361 294 click 1
  about=$(FindWindow "About..." 10) || Fail "the information button opened no about box"
  sleep 0.3
  Screenshot "$about" about-box
  Activate "$about"
  Keys "$key"
  WaitFor 5 sh -c "! xdotool search --onlyvisible --name '^About\.\.\.\$'" || Fail "$key did not close the box"
done
Activate "$main"
Keys alt+F4
AnswerWarning Return "the main window did not take the close request"
WaitForExit 10 || Fail "the program did not end cleanly"
echo "about box: ok"
