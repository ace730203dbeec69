#!/usr/bin/env bash
# A class shares one copy: two real learner accounts run the program from a folder of the class's
# group, each stores a run and saves the options, and nothing is lost, whoever made the files. The
# folder set up three ways, as the README tells a teacher: setgid with the learners' umask 002, a
# default access list with Debian's umask 022, and a sticky folder, where a classmate's options file
# is rewritten in place.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/learners.sh"
StartDesktop

# Stores a run of the learner's in FOLDER, under the name given.
StoreRun() {
  local learner=$1 mask=$2 folder=$3 name=$4 main
  StartProgramAs "$learner" "$mask" "$folder"
  main=$(MainWindow)
  AnswerTenAndName "$main" "$name" "$folder"
  WaitForExit || Fail "$learner's run did not end cleanly"
}

# Quits at once as the learner, which saves the options; with a fourth argument, Left or Right,
# the question type goes one item that way first.
SaveOptions() {
  local learner=$1 mask=$2 folder=$3 main
  StartProgramAs "$learner" "$mask" "$folder"
  main=$(MainWindow)
  [ -n "${4:-}" ] && Keys shift+Tab shift+Tab "$4"
  QuitAtOnce "$main"
  WaitForExit || Fail "$learner's quit did not end cleanly"
}

# Nothing but the program and its files: no temporary file or journal left behind.
OnlyTheFiles() {
  [ "$(ls -A "$1" | tr '\n' ' ')" = "answers.db element-tarvin results.dat tarvin.ini " ] ||
    Fail "$1 holds: $(ls -A "$1")"
}

# The learners of the stored answers, each with the number of answers kept.
AnswersOf() { sqlite3 "$1" "select learner, count(*) from answers group by learner order by learner" | tr '\n' ' '; }

# The setgid folder of the class, the learners with umask 002.
class=$WORK/class
MakeClassFolder "$class" 2775
StoreRun "$LEARNER_A" 002 "$class" "Ada"
[ "$(OwnerGroupMode "$class/results.dat")" = "$LEARNER_A:$CLASS 664" ] ||
  Fail "a new results file is $(OwnerGroupMode "$class/results.dat")"
[ "$(OwnerGroupMode "$class/tarvin.ini")" = "$LEARNER_A:$CLASS 664" ] ||
  Fail "a new options file is $(OwnerGroupMode "$class/tarvin.ini")"
[ "$(OwnerGroupMode "$class/answers.db")" = "$LEARNER_A:$CLASS 664" ] ||
  Fail "a new answers file is $(OwnerGroupMode "$class/answers.db")"
StoreRun "$LEARNER_B" 002 "$class" "Bob"
[ "$(AnswersOf "$class/answers.db")" = "Ada|10 Bob|10 " ] || Fail "the answers kept: $(AnswersOf "$class/answers.db")"
[ "$(ResultRecord "$class/results.dat" 0)" = "Ada|0|10" ] && [ "$(ResultRecord "$class/results.dat" 1)" = "Bob|0|10" ] ||
  Fail "the records are $(ResultRecord "$class/results.dat" 0) and $(ResultRecord "$class/results.dat" 1)"
# The second learner cannot give the first one's options file back to her: it is his now, in the
# class's group with the mode it had.
[ "$(OwnerGroupMode "$class/tarvin.ini")" = "$LEARNER_B:$CLASS 664" ] ||
  Fail "the options file after the second learner is $(OwnerGroupMode "$class/tarvin.ini")"
grep -q '^Qn Type=0$' "$class/tarvin.ini" || Fail "the options: $(cat "$class/tarvin.ini")"
SaveOptions "$LEARNER_A" 002 "$class" Right
grep -q '^Qn Type=1$' "$class/tarvin.ini" || Fail "the first learner's options were not saved: $(cat "$class/tarvin.ini")"
[ "$(OwnerGroupMode "$class/tarvin.ini")" = "$LEARNER_A:$CLASS 664" ] ||
  Fail "the options file after the first learner again is $(OwnerGroupMode "$class/tarvin.ini")"
OnlyTheFiles "$class"

# A folder whose default access list gives the class its share, the learners with Debian's umask.
listed=$WORK/class-acl
MakeClassFolder "$listed" 755
setfacl -m "g:$CLASS:rwx" -m "d:g:$CLASS:rwx" "$listed"
# Whether the access list of a file lets the class read and write it.
ClassMayWrite() { getfacl -c "$1" | grep -q "^group:$CLASS:rw" && getfacl -c "$1" | grep -qx 'mask::rw-'; }
StoreRun "$LEARNER_A" 022 "$listed" "Ada"
ClassMayWrite "$listed/results.dat" ||
  Fail "a new results file has the access list $(getfacl -c "$listed/results.dat" | tr '\n' ' ')"
ClassMayWrite "$listed/answers.db" ||
  Fail "a new answers file has the access list $(getfacl -c "$listed/answers.db" | tr '\n' ' ')"
StoreRun "$LEARNER_B" 022 "$listed" "Bob"
[ "$(AnswersOf "$listed/answers.db")" = "Ada|10 Bob|10 " ] || Fail "the answers kept: $(AnswersOf "$listed/answers.db")"
[ "$(ResultRecord "$listed/results.dat" 1)" = "Bob|0|10" ] || Fail "the second record is $(ResultRecord "$listed/results.dat" 1)"
ClassMayWrite "$listed/tarvin.ini" ||
  Fail "the replaced options file lost its access list: $(getfacl -c "$listed/tarvin.ini" | tr '\n' ' ')"
[ "$(stat -c %U "$listed/tarvin.ini")" = "$LEARNER_B" ] || Fail "the options file is $(OwnerGroupMode "$listed/tarvin.ini")"
OnlyTheFiles "$listed"

# A sticky folder: the second learner may not replace the first one's options file, so his save
# rewrites it in place; it stays hers, and holds his options.
sticky=$WORK/class-sticky
MakeClassFolder "$sticky" 3775
SaveOptions "$LEARNER_A" 002 "$sticky"
before=$(stat -c %i "$sticky/tarvin.ini")
grep -q '^Qn Type=1$' "$sticky/tarvin.ini" || Fail "the first learner's options: $(cat "$sticky/tarvin.ini")"
SaveOptions "$LEARNER_B" 002 "$sticky" Left
grep -q '^Qn Type=0$' "$sticky/tarvin.ini" || Fail "the second learner's options: $(cat "$sticky/tarvin.ini")"
[ "$(stat -c %i "$sticky/tarvin.ini")" = "$before" ] || Fail "the options file was replaced in a sticky folder"
[ "$(OwnerGroupMode "$sticky/tarvin.ini")" = "$LEARNER_A:$CLASS 664" ] ||
  Fail "the options file rewritten in place is $(OwnerGroupMode "$sticky/tarvin.ini")"
[ "$(ls -A "$sticky" | tr '\n' ' ')" = "element-tarvin tarvin.ini " ] || Fail "$sticky holds: $(ls -A "$sticky")"
echo "shared folder: ok"
