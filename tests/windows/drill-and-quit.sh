#!/usr/bin/env bash
# The Windows program from start to quit, as a learner at a school computer has it: ten answers, the
# close query, the shield-shaped name dialog (its X shape, no frame) and a name with a letter beyond
# ASCII; then what was stored beside the .exe, read as the Linux program's files are read: the
# record's 36 bytes in results.dat, the run's answers in answers.db through the host's sqlite3; and
# the record in the results list at the next start.
source "$(dirname "$0")/wine-desktop.sh"
StartDesktop
# A German keyboard, on which the name's letters have keys of their own: Wine reads the layout once,
# at its start, so letters xdotool would give keys of their own on the way are not read right.
setxkbmap -layout de || Fail "no German keyboard layout"
StartProgram
main=$(MainWindowOf "$PROGRAM_PID") || Fail "the main window did not appear"
Focus "$main"
Screenshot "$main" windows-main-window
ChooseTextBoxFromNext
AnswerWrong 10
before=$(OleNow)
warning=$(AskToQuit "$main" "$PROGRAM_PID")
AnswerConfirmation "$warning" "$PROGRAM_PID" Return
name=$(DialogOf "$PROGRAM_PID" "Add your name") || Fail "no name asked after ten answers"
ScreenshotAll windows-name-dialog
# The same shield as on Linux, drawn without a frame: Wine hands the window's region to X as its shape.
xwininfo -shape -id "$name" | grep -q "Window shape extents:  175x187+11+4" ||
  Fail "the dialog is not the shield: $(xwininfo -shape -id "$name" | grep -i shape)"
[ "$(xprop -id "$name" _NET_FRAME_EXTENTS | sed 's/.*= //')" = "0, 0, 0, 0" ] || Fail "the dialog has a frame"
Focus "$name"
xdotool type --delay 20 "Jürgen Weiß"
Keys Return
WaitForExitPastErrors "$PROGRAM_PID"
after=$(OleNow)
NoErrorBoxes

record=$(ResultRecords "$APP_DIR/results.dat")
IFS='|' read -r learner correct attempted date <<<"$record"
[ "$learner|$correct|$attempted" = 'J\xfcrgen Wei\xdf|0|10' ] || Fail "the record is $record"
DateBetween "$before" "$date" "$after" || Fail "the record is dated $date, not between $before and $after"
# Byte for byte a record as the Linux program writes it: the name's unused bytes and the gaps zero.
python3 "$WINDOWS_TESTS/../e2e/results-file.py" "$WORK/expected.dat" "$record"
cmp "$APP_DIR/results.dat" "$WORK/expected.dat" || Fail "the record's bytes: $(od -An -tx1 "$APP_DIR/results.dat")"

[ "$(sqlite3 "$APP_DIR/answers.db" 'pragma integrity_check')" = ok ] || Fail "answers.db is damaged"
answers=$(sqlite3 "$APP_DIR/answers.db" 'select count(*), sum(right) from answers')
[ "$answers" = "10|0" ] || Fail "answers.db holds $answers"
kinds=$(sqlite3 "$APP_DIR/answers.db" "select distinct learner || '|' || test || '|' || question_type || '|' || given from answers")
[ "$kinds" = "Jürgen Weiß|symbols|text box|q" ] || Fail "the answers were stored as $kinds"

# At the next start the results view lists the run (Alt+R, as on Linux).
StartProgram
main=$(MainWindowOf "$PROGRAM_PID") || Fail "the main window did not come back"
Focus "$main"
Keys alt+r
Screenshot "$main" windows-results-view
QuitWithoutRun "$PROGRAM_PID" "$main"
NoErrorBoxes
[ "$(ResultRecords "$APP_DIR/results.dat")" = "$record" ] || Fail "the second run changed the results file"
echo "drill and quit: ok"
