#!/usr/bin/env bash
# Twenty questions answered with the keyboard alone count as enough practice: the program then quits
# without asking. On the way, the multiple-choice mode is chosen with the mouse.
source "$(dirname "$0")/desktop.sh"

StartDesktop
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Activate "$main"

# The Multichoice item of the Question Type choice, in the window's own coordinates.
xdotool mousemove --window "$main" 440 27 click 1
sleep 0.3
Screenshot "$main" main-multichoice

# The click left the focus on that item: two steps left is Text Box.
Keys Left Left
for answer in $(seq 20); do
  Keys q Return Return
done
Keys alt+F4
if FindWindow "Warning" 2 >/dev/null; then Fail "asked for confirmation after twenty answers"; fi
WaitForExit 10 || Fail "the program did not end cleanly"
echo "long practice: ok"
