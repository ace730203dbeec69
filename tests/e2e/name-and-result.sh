#!/usr/bin/env bash
# Quitting after ten answers: the confirmation, then the shield-shaped name dialog (its X shape, no
# frame, dragged by its picture), the record in the results file and the run's answers in the
# answers file; then the record in the list at the next start.
source "$(dirname "$0")/desktop.sh"
StartDesktop
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Activate "$main"
ChooseTextBoxFromNext
AnswerTextBox 10
Keys alt+F4
AnswerWarning Return "no confirmation after ten answers"
name=$(FindWindow "Add your name") || Fail "no name asked after ten answers"
Screenshot "$name" name-dialog
import -window root "$ARTIFACTS/name-dialog-on-desktop.png"
xwininfo -shape -id "$name" | grep -q "Window shape extents:  175x187+11+4" ||
  Fail "the dialog is not the shield: $(xwininfo -shape -id "$name" | grep -i shape)"
[ "$(xprop -id "$name" _NET_FRAME_EXTENTS | sed 's/.*= //')" = "0, 0, 0, 0" ] || Fail "the dialog has a frame"
DragNameDialog "$name"
IFS=, read -r x1 y1 <<<"$(PlaceOf "$name")"
# The corner outside the shield is not the dialog's: a click there lands on the main window.
xdotool mousemove $((x1 + 2)) $((y1 + 2))
[ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" != "$name" ] || Fail "the cut-out corner belongs to the dialog"
Activate "$name"
xdotool type --delay 20 "Ada Lovelace"
Keys Return
WaitForExit || Fail "the program did not end cleanly"
[ "$(ResultRecord "$APP_DIR/results.dat" 0)" = "Ada Lovelace|0|10" ] || Fail "record $(ResultRecord "$APP_DIR/results.dat" 0)"
# Every answer of the run beside it, as a teacher's sqlite3 reads them: as many and as many right as
# the record counts.
answers=$(sqlite3 "$APP_DIR/answers.db" 'select count(*), sum(right) from answers')
[ "$answers" = "10|0" ] || Fail "the answers file holds $answers"
kinds=$(sqlite3 "$APP_DIR/answers.db" "select distinct learner || '|' || test || '|' || question_type || '|' || given from answers")
[ "$kinds" = "Ada Lovelace|symbols|text box|q" ] || Fail "the answers were stored as $kinds"
# At the next start the results button lists it (the screenshot shows the list).
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not come back"
Activate "$main"
ClickAt "$main" 332 294
Screenshot "$main" results-view
Keys alt+F4
AnswerWarning Return "no confirmation at the second quit"
WaitForExit || Fail "the second run did not end cleanly"
echo "name and result: ok"
