#!/usr/bin/env bash
# The answers' export from the command line, as a teacher runs it: no display, the program's own
# answers file whatever the working folder, CSV bytes as a spreadsheet wants them, "-" for standard
# output, a file not the program's refused with its message, status 1 and no output left behind, and
# the header alone where no answer is stored yet.
source "$(dirname "$0")/no-display.sh" "$1" answers

# No answers file: the header alone, and none made.
"${alone[@]}" "$app/element-tarvin" --export-answers - >"$work/stdout" || Fail "an export without answers failed"
[ "$(cat -A "$work/stdout")" = 'Time,Name,Test,Question type,Element,Given,Right,Milliseconds^M$' ] ||
  Fail "without answers: $(cat -A "$work/stdout")"
[ ! -e "$app/answers.db" ] || Fail "an export made the answers file"

# The table as the program keeps it, filled by hand.
sqlite3 "$app/answers.db" "create table answers(run_time TEXT, learner TEXT, test TEXT, question_type TEXT,
  element TEXT, given TEXT, right INTEGER, ms INTEGER); pragma user_version = 1;
  insert into answers values ('2024-03-15 10:00:01.250', 'J$(printf '\303\274')rgen', 'names', 'text box', 'Na', 'sodium', 1, 4200);
  insert into answers values ('2024-03-15 10:00:01.250', 'J$(printf '\303\274')rgen', 'symbols', 'multichoice', 'K', '=HYPERLINK(\"x\")', 0, 75);"
printf 'Time,Name,Test,Question type,Element,Given,Right,Milliseconds\r\n2024-03-15 10:00:01.250,J\303\274rgen,names,text box,Na,sodium,1,4200\r\n2024-03-15 10:00:01.250,J\303\274rgen,symbols,multichoice,K,"'"'"'=HYPERLINK(""x"")",0,75\r\n' >"$work/expected.csv"

(cd "$work/elsewhere" && "${alone[@]}" "$app/element-tarvin" --export-answers answers.csv) 2>"$work/stderr" ||
  Fail "the export ended with status $?: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || Fail "the export wrote to stderr: $(cat "$work/stderr")"
cmp "$work/elsewhere/answers.csv" "$work/expected.csv" || Fail "the CSV differs: $(od -c "$work/elsewhere/answers.csv" | head -n 20)"
"${alone[@]}" "$app/element-tarvin" --export-answers=- >"$work/stdout" 2>"$work/stderr" ||
  Fail "the export to standard output failed: $(cat "$work/stderr")"
cmp "$work/stdout" "$work/expected.csv" || Fail "standard output differs"

# Another program's file under the name: the message, status 1, the old export untouched.
printf 'notes, not answers\n' >"$app/answers.db"
before=$(ls -A "$work/elsewhere")
status=0
(cd "$work/elsewhere" && "${alone[@]}" "$app/element-tarvin" --export-answers answers.csv) >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" = 1 ] || Fail "a foreign file ended with status $status"
[ "$(cat "$work/stderr")" = "element-tarvin: $app/answers.db: it is not an answers database" ] ||
  Fail "a foreign file was explained as: $(cat "$work/stderr")"
cmp "$work/elsewhere/answers.csv" "$work/expected.csv" || Fail "a failed export changed the file it would replace"
[ "$(ls -A "$work/elsewhere")" = "$before" ] || Fail "a failed export left: $(ls -A "$work/elsewhere")"
echo "answers' export from the command line: ok"
