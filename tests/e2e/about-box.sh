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
  ClickAt "$main" 361 294
  about=$(FindWindow "About...") || Fail "the information button opened no about box"
  Screenshot "$about" about-box
  Activate "$about"
  Keys "$key"
  WaitFor "$PATIENCE" Vanished "About..." || Fail "$key did not close the box"
done
Activate "$main"
Keys alt+F4
AnswerWarning Return "the main window did not take the close request"
WaitForExit || Fail "the program did not end cleanly"
echo "about box: ok"
