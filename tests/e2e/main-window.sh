#!/usr/bin/env bash
# The built program in a real window: title, smallest size, the answer modes, questions answered with
# the keyboard alone, and the confirmation before quitting answered No, then Yes.
source "$(dirname "$0")/desktop.sh"
StartDesktop
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
[ "$(xdotool getwindowname "$main")" = "Element Tarvin" ] || Fail "wrong title"
[ "$(ClientSize "$main")" = "518x329" ] || Fail "design size is $(ClientSize "$main")"
# It cannot be made smaller than its design size: once openbox has dealt with the request and the
# program with openbox's answer, the window has kept its size.
xdotool windowsize "$main" 300 200
WindowManagerSettle
Settle "$main"
size=$(ClientSize "$main")
[ "${size%x*}" -ge 518 ] && [ "${size#*x}" -ge 329 ] || Fail "window shrank to $size"
Screenshot "$main" main-drop-down
Activate "$main"
ChooseTextBoxFromNext
Screenshot "$main" main-text-box
AnswerTextBox 3
Keys q Return
Screenshot "$main" main-text-box-answered
# Closing after four answers asks first; Escape is No and keeps the window.
Keys alt+F4
warning=$(FindWindow "Warning") || Fail "no confirmation before quitting"
Screenshot "$warning" confirmation
Activate "$warning"
Keys Escape
WaitFor "$PATIENCE" Vanished "Warning" || Fail "the confirmation stayed"
kill -0 "$PROGRAM_PID" 2>/dev/null || Fail "No ended the program"
HasWindow "Element Tarvin" || Fail "No closed the window"
# Enter takes the default answer, Yes, and the program ends.
Activate "$main"
Keys alt+F4
AnswerWarning Return "no confirmation the second time"
WaitForExit || Fail "Yes did not end the program cleanly"
echo "main window: ok"
