#!/usr/bin/env bash
# Two copies of the .exe run from one folder, as two learners at a class's shared copy: each drills,
# both are brought to their name dialog, and both names are given one straight after the other, so
# that the two stores meet at the folder's files. Both records are kept whole in results.dat, and
# every answer of both runs in answers.db.
source "$(dirname "$0")/wine-desktop.sh"
StartDesktop
StartProgram
first=$PROGRAM_PID
StartProgram
second=$PROGRAM_PID
declare -A main name
for program in "$first" "$second"; do
  main[$program]=$(MainWindowOf "$program") || Fail "the main window of program $program did not appear"
done
# Each drills in turn: ten wrong answers from the first, twelve from the second.
for program in "$first" "$second"; do
  Focus "${main[$program]}"
  ChooseTextBoxFromNext
  AnswerWrong $([ "$program" = "$first" ] && echo 10 || echo 12)
  warning=$(AskToQuit "${main[$program]}" "$program")
  AnswerConfirmation "$warning" "$program" Return
  name[$program]=$(DialogOf "$program" "Add your name") || Fail "program $program asked no name"
done
ScreenshotAll windows-two-name-dialogs
Focus "${name[$first]}"
xdotool type --delay 20 "First"
Focus "${name[$second]}"
xdotool type --delay 20 "Second"
Keys Return
Focus "${name[$first]}"
Keys Return
WaitForExitPastErrors "$first"
WaitForExitPastErrors "$second"
NoErrorBoxes

records=$(ResultRecords "$APP_DIR/results.dat" | cut -d'|' -f1-3 | sort)
[ "$records" = "$(printf 'First|0|10\nSecond|0|12')" ] || Fail "the results file holds: $records"
[ "$(sqlite3 "$APP_DIR/answers.db" 'pragma integrity_check')" = ok ] || Fail "answers.db is damaged"
answers=$(sqlite3 "$APP_DIR/answers.db" 'select learner, count(*) from answers group by learner order by learner')
[ "$answers" = "$(printf 'First|10\nSecond|12')" ] || Fail "answers.db holds: $answers"
echo "two copies: ok"
