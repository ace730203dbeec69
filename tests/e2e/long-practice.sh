#!/usr/bin/env bash
# Twenty questions answered with the keyboard alone count as enough practice: the program then quits
# without asking. On the way, the multiple-choice mode is chosen with the mouse.
source "$(dirname "$0")/desktop.sh"
StartDesktop
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Activate "$main"
# The Multichoice item of the Question Type choice, in the window's own coordinates.
ClickAt "$main" 440 27
Screenshot "$main" main-multichoice
# The click left the focus on that item: two steps left is Text Box.
Keys Left Left
AnswerTextBox 20
Keys alt+F4
name=$(FindWindow "Add your name") || Fail "no name asked after twenty answers"
HasWindow "Warning" && Fail "asked for confirmation after twenty answers"
# Leaving the name empty is allowed: the record keeps an empty name.
Activate "$name"
Keys Return
WaitForExit || Fail "the program did not end cleanly"
[ "$(stat -c %s "$APP_DIR/results.dat")" = 36 ] || Fail "results file of $(stat -c %s "$APP_DIR/results.dat") bytes"
[ "$(ResultRecord "$APP_DIR/results.dat" 0)" = "|0|20" ] || Fail "record $(ResultRecord "$APP_DIR/results.dat" 0)"
echo "long practice: ok"
