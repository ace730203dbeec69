#!/usr/bin/env bash
# What a classmate can plant in a shared class folder, met by a learner with the real program: links
# under the program's files and under an export's name, a lock held by another process, and files
# under temporary names. None makes the learner write outside the copy's files, hang, or lose a run;
# each case gives its message (the command line's on standard error, the window's in its error box),
# and a run that could not be stored is stored at the next try.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/learners.sh"
StartDesktop

class=$WORK/class
MakeClassFolder "$class" 2775
home=$WORK/home-$LEARNER_A
printf 'private\n' >"$home/secret"
printf "alias ls='ls -F'\n" >"$home/.bashrc"
chown "$LEARNER_A:$CLASS" "$home/secret" "$home/.bashrc"
chmod 600 "$home/secret"
# The learner's home is hers alone, but a link may point anywhere.
chmod 711 "$home"

# The export as learner $1 (from the class folder, without a display), to $2; its status, standard
# output and standard error in $WORK/status, $WORK/out and $WORK/err.
ExportAs() {
  local status=0
  (cd "$class" && AsLearner "$1" 002 timeout 60 env -u DISPLAY ./element-tarvin --export-results "$2") \
    >"$WORK/out" 2>"$WORK/err" || status=$?
  echo "$status" >"$WORK/status"
}
ExpectRefusal() {
  [ "$(cat "$WORK/status")" = 1 ] || Fail "$1 ended with status $(cat "$WORK/status"): $(cat "$WORK/err")"
  [ "$(cat "$WORK/err")" = "element-tarvin: $2" ] || Fail "$1 said: $(cat "$WORK/err")"
}
# A run of ten answers stored as learner A under the name $1 that fails: the error box ($2 when none
# shows), the question whether to leave without it answered No, and the window stays open.
RunNotStored() {
  StartProgramAs "$LEARNER_A" 002 "$class"
  main=$(MainWindow)
  AnswerTenAndName "$main" "$1" "$class"
  DismissErrorBox "$main" "$2"
  AnswerWarning Return "no question whether to leave without the run"
  Settle "$main"
  HasWindow "Element Tarvin" && ! ProgramEnded || Fail "the window closed although the run was not stored"
}
# The next close request of that window, for a run that waits in the answers file: the confirmation,
# and no name asked again.
QuitAgain() {
  Activate "$main"
  Keys alt+F4
  AnswerWarning Return "no confirmation at the second try"
}
# The runs that wait in the answers file for their records.
Waiting() { sqlite3 "$class/answers.db" "select count(*) from runs where recorded = 0"; }
Unchanged() {
  [ "$(cat "$home/secret")" = private ] || Fail "the learner's private file was written: $(cat "$home/secret")"
  [ "$(cat "$home/.bashrc")" = "alias ls='ls -F'" ] || Fail "the learner's .bashrc was written: $(cat "$home/.bashrc")"
}

# Links under the program's own files, made by a classmate, to a private file of the learner's.
AsLearner "$LEARNER_B" 002 ln -s "$home/secret" "$class/results.dat"
AsLearner "$LEARNER_B" 002 ln -s "$home/secret" "$class/tarvin.ini"
ExportAs "$LEARNER_A" -
ExpectRefusal "an export through a planted link" "$class/results.dat is a link that another user made; it was not followed"
# A stored run: the error box, the window stays open with the run waiting in the answers file, and
# at the second failure, told that the run waits, the learner may go.
RunNotStored "Ada" "no error box for a results file that is a planted link"
Unchanged
[ "$(Waiting)" = 1 ] || Fail "the run does not wait in the answers file: $(Waiting)"
QuitAgain
DismissErrorBox "$main" "no error box at the second try"
AnswerWarning alt+y "no question at the second try"
WaitForExit || Fail "the program did not end after the second failure"
# The options: the error box, and the learner goes.
StartProgramAs "$LEARNER_A" 002 "$class"
main=$(MainWindow)
QuitAtOnce "$main"
DismissErrorBox "$main" "no error box for an options file that is a planted link"
WaitForExit || Fail "the program did not end after the options could not be saved"
Unchanged
[ "$(readlink "$class/results.dat")" = "$home/secret" ] && [ "$(readlink "$class/tarvin.ini")" = "$home/secret" ] ||
  Fail "the planted links were changed"
rm "$class/results.dat" "$class/tarvin.ini" "$class/answers.db"

# A link under the answers file: the answers are refused in the error box, so the record is not
# stored either, and told that the run would be lost, the learner goes; the file linked to stays.
AsLearner "$LEARNER_B" 002 ln -s "$home/secret" "$class/answers.db"
StartProgramAs "$LEARNER_A" 002 "$class"
main=$(MainWindow)
AnswerTenAndName "$main" "Ada" "$class"
DismissErrorBox "$main" "no error box for an answers file that is a planted link"
AnswerWarning alt+y "no question whether to leave without the run"
WaitForExit || Fail "the program did not end when the learner left without the run"
[ ! -s "$class/results.dat" ] || Fail "a record without its answers: $(ResultRecord "$class/results.dat" 0)"
Unchanged
[ "$(readlink "$class/answers.db")" = "$home/secret" ] || Fail "the planted link to the answers was changed"
rm -f "$class/answers.db" "$class/results.dat" "$class/tarvin.ini"

# A link under the export's name: the export takes the name, and the file linked to stays.
/usr/bin/python3 "$(dirname "$0")/results-file.py" "$class/results.dat" '$(sh ~b/x)|9|10|45000.5'
chown "$LEARNER_A:$CLASS" "$class/results.dat"
chmod 664 "$class/results.dat"
AsLearner "$LEARNER_B" 002 ln -s "$home/.bashrc" "$class/results.csv"
ExportAs "$LEARNER_A" results.csv
[ "$(cat "$WORK/status")" = 0 ] || Fail "the export over a planted link failed: $(cat "$WORK/err")"
Unchanged
[ -f "$class/results.csv" ] && [ ! -L "$class/results.csv" ] && [ "$(stat -c %U "$class/results.csv")" = "$LEARNER_A" ] ||
  Fail "the export is not the learner's own file: $(ls -l "$class/results.csv")"
grep -q '^2023-03-15 12:00:00,\$(sh ~b/x),9,10,90.00' "$class/results.csv" || Fail "the export: $(cat "$class/results.csv")"
# Root exporting there replaces the link too, and no file of root's is written.
printf 'root only\n' >"$WORK/root-secret"
chmod 600 "$WORK/root-secret"
AsLearner "$LEARNER_B" 002 ln -s "$WORK/root-secret" "$class/for-root.csv"
(cd "$class" && timeout 60 env -u DISPLAY ./element-tarvin --export-results for-root.csv) ||
  Fail "root's export over a planted link failed"
[ "$(cat "$WORK/root-secret")" = "root only" ] || Fail "root's private file was written"
[ ! -L "$class/for-root.csv" ] || Fail "root's export followed the link"
rm "$class/results.csv" "$class/for-root.csv"

# HoldLock FILE: a classmate's process holds FILE locked until killed; sets HOLDER.
HoldLock() {
  rm -f "$WORK/held"
  Learner "$LEARNER_B" 002
  "${AS_LEARNER[@]}" flock --exclusive --no-fork "$1" sh -c 'echo held; exec sleep 600' >"$WORK/held" &
  HOLDER=$!
  PIDS+=("$HOLDER")
  WaitFor "$PATIENCE" grep -q held "$WORK/held" || Fail "the lock on $1 was not taken"
}
ReleaseLock() {
  kill "$HOLDER"
  wait "$HOLDER" 2>/dev/null || true
}

# A lock held on the results file: the export waits a few seconds, then says why.
HoldLock "$class/results.dat"
busy="Another copy of Element Tarvin is using $class/results.dat; try again in a moment"
ExportAs "$LEARNER_A" -
ExpectRefusal "an export of a held results file" "$busy"
# A stored run: the error box once the wait is over, the window stays with the run waiting, and once
# the lock is let go the next try stores it.
RunNotStored "Bea" "no error box for a held results file"
[ "$(stat -c %s "$class/results.dat")" = 36 ] || Fail "the held results file was written"
ReleaseLock
QuitAgain
WaitForExit || Fail "the program did not end once the run was stored"
[ "$(Waiting)" = 0 ] || Fail "a run still waits: $(Waiting)"
[ "$(ResultRecord "$class/results.dat" 1)" = "Bea|0|10" ] || Fail "the run stored at the second try: $(ResultRecord "$class/results.dat" 1)"
# A lock held on the options file: the error box once the wait is over, and the learner goes.
cp "$class/tarvin.ini" "$WORK/options-before"
HoldLock "$class/tarvin.ini"
StartProgramAs "$LEARNER_A" 002 "$class"
main=$(MainWindow)
Keys shift+Tab shift+Tab Right
QuitAtOnce "$main"
DismissErrorBox "$main" "no error box for a held options file"
WaitForExit || Fail "the program did not end after the options could not be saved"
ReleaseLock
cmp -s "$class/tarvin.ini" "$WORK/options-before" || Fail "the held options file was written"

# Files under temporary names: the old fixed name as a link to the learner's private file, and a
# classmate's file of the temporary files' form, block nothing and stay; a leftover of the learner's
# own killed save, held by no one, goes.
AsLearner "$LEARNER_B" 002 ln -s "$home/secret" "$class/.tarvin.ini.tmp"
AsLearner "$LEARNER_B" 002 sh -c "echo his >'$class/.tarvin.ini.AbCdEfGhIjKl.tmp'"
AsLearner "$LEARNER_A" 002 sh -c "echo '[Options]' >'$class/.tarvin.ini.ZyXwVuTsRqPo.tmp'"
StartProgramAs "$LEARNER_A" 002 "$class"
main=$(MainWindow)
Keys shift+Tab shift+Tab Right
QuitAtOnce "$main"
WaitForExit || Fail "the program did not end cleanly"
cmp -s "$class/tarvin.ini" "$WORK/options-before" && Fail "the options were not saved beside planted files"
Unchanged
[ "$(ls -A "$class" | tr '\n' ' ')" = ".tarvin.ini.AbCdEfGhIjKl.tmp .tarvin.ini.tmp answers.db element-tarvin results.dat tarvin.ini " ] ||
  Fail "the folder holds: $(ls -A "$class")"
echo "planted files: ok"
