#!/usr/bin/env bash
# The export from the command line, as a teacher runs it on a classroom copy (and the class's lines
# beside it): no display of any kind, the program's own results file whatever the working folder,
# CSV bytes exactly as a spreadsheet wants them, "-" for standard output, and a damaged results file
# exported up to its damaged end, then told with the program's message and a status of its own.
source "$(dirname "$0")/no-display.sh" "$1"

/usr/bin/python3 "$(dirname "$0")/results-file.py" "$app/results.dat" 'J\xfcrgen|9|10|45000.5' '\x80uro|1|32|45001.25' \
  '=SUM(A1), "x"|0|0|nan' 'Ada|20|20|44000.0'
printf 'Date,Name,Correct,Attempted,Percent\r\n2023-03-15 12:00:00,J\303\274rgen,9,10,90.00\r\n2023-03-16 06:00:00,\342\202\254uro,1,32,3.13\r\n,"'"'"'=SUM(A1), ""x""",0,0,\r\n2020-06-18 00:00:00,Ada,20,20,100.00\r\n' >"$work/expected.csv"

(cd "$app" && "${alone[@]}" ./element-tarvin --export-results out.csv) 2>"$work/stderr" ||
  Fail "the export ended with status $?: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || Fail "the export wrote to stderr: $(cat "$work/stderr")"
cmp "$app/out.csv" "$work/expected.csv" || Fail "the CSV differs: $(od -c "$app/out.csv" | head -n 20)"

# From another folder: the program's own results file, the CSV where it was asked for.
(cd "$work/elsewhere" && "${alone[@]}" "$app/element-tarvin" --export-results=exported.csv) ||
  Fail "the export from another folder failed"
cmp "$work/elsewhere/exported.csv" "$work/expected.csv" || Fail "the export from another folder differs"
"${alone[@]}" "$app/element-tarvin" --export-results - >"$work/stdout" 2>"$work/stderr" ||
  Fail "the export to standard output failed: $(cat "$work/stderr")"
cmp "$work/stdout" "$work/expected.csv" || Fail "standard output differs"

# The class at a glance: a line for each learner, the record that stands for no run left out.
printf 'Name,Runs,Answers,Latest,Latest Percent,Average Percent\r\nAda,1,20,2020-06-18 00:00:00,100.00,100.00\r\nJ\303\274rgen,1,10,2023-03-15 12:00:00,90.00,90.00\r\n\342\202\254uro,1,32,2023-03-16 06:00:00,3.13,3.13\r\n' \
  >"$work/class.csv"
"${alone[@]}" "$app/element-tarvin" --export-class - >"$work/stdout" 2>"$work/stderr" ||
  Fail "the class export failed: $(cat "$work/stderr")"
cmp "$work/stdout" "$work/class.csv" || Fail "the class export differs: $(cat "$work/stdout")"

# A damaged file: every whole record exported, then the message and status 3, and nothing else left.
printf 'tail' >>"$app/results.dat"
before=$(ls -A "$app")
rm "$app/out.csv"
status=0
(cd "$app" && "${alone[@]}" ./element-tarvin --export-results out.csv) >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" = 3 ] || Fail "a damaged file ended with status $status"
damage="Read beyond end of file: the results file ends in part of a record, and every whole record before it was exported"
[ "$(cat "$work/stderr")" = "element-tarvin: $app/results.dat: $damage" ] ||
  Fail "a damaged file was explained as: $(cat "$work/stderr")"
cmp "$app/out.csv" "$work/expected.csv" || Fail "the whole records of a damaged file were not exported"
[ "$(ls -A "$app")" = "$before" ] || Fail "the export of a damaged file left: $(ls -A "$app")"
status=0
"${alone[@]}" "$app/element-tarvin" --export-results - >"$work/stdout" 2>/dev/null || status=$?
[ "$status" = 3 ] || Fail "a damaged file to standard output ended with status $status"
cmp "$work/stdout" "$work/expected.csv" || Fail "a damaged file gave $(wc -c <"$work/stdout") bytes to standard output"

# What a spreadsheet makes of it (Gnumeric's ssconvert): the dates are dates, and names holding a tab,
# a NUL or a byte Windows-1252 leaves undefined are text it takes, not a file it refuses.
/usr/bin/python3 "$(dirname "$0")/results-file.py" "$app/results.dat" 'a\tb\x00c\x81d|9|10|45000.5'
(cd "$app" && "${alone[@]}" ./element-tarvin --export-results odd.csv) || Fail "the export of odd names failed"
ssconvert --export-type=Gnumeric_XmlIO:sax "$app/odd.csv" "$work/odd.gnumeric" 2>"$work/ssconvert.log" ||
  Fail "the spreadsheet refused the export: $(cat "$work/ssconvert.log")"
cells=$(gzip -dc "$work/odd.gnumeric")
grep -q '<gnm:Cell Row="1" Col="0" ValueType="40"' <<<"$cells" || Fail "the spreadsheet took the date for text: $cells"
name=$(printf 'Row="1" Col="1" ValueType="60">a\357\277\275b\357\277\275c\357\277\275d<')
grep -qF "$name" <<<"$cells" || Fail "the spreadsheet read the name as: $(grep 'Row="1" Col="1"' <<<"$cells")"

# What is wrong with which path, in the system's words, and status 1.
ExportFails() {
  local status=0
  "${alone[@]}" "$app/element-tarvin" --export-results "$1" >/dev/null 2>"$work/stderr" || status=$?
  [ "$status" = 1 ] && [ "$(cat "$work/stderr")" = "element-tarvin: $2" ] ||
    Fail "an export to $1 ended with status $status and said: $(cat "$work/stderr")"
}
mkdir "$work/a folder"
ExportFails "$work/a folder" "$work/a folder: Is a directory"
ExportFails "$work/no such folder/out.csv" "$work/no such folder/out.csv: No such file or directory"
status=0
"${alone[@]}" "$app/element-tarvin" --export-results - >&- 2>"$work/stderr" || status=$?
[ "$status" = 1 ] && [ "$(cat "$work/stderr")" = "element-tarvin: standard output: Bad file descriptor" ] ||
  Fail "an export to a closed standard output ended with status $status and said: $(cat "$work/stderr")"
# A reader that has gone: the export ends with its reason rather than killed by the signal. The pipe's
# reading end is closed before the program starts, so its first write fails.
/usr/bin/python3 - "${alone[@]}" "$app/element-tarvin" --export-results - >"$work/status" 2>"$work/stderr" <<'PY'
import os, subprocess, sys
read, write = os.pipe()
os.close(read)
print(subprocess.run(sys.argv[1:], stdout=write).returncode)
PY
[ "$(cat "$work/status")" = 1 ] && [ "$(cat "$work/stderr")" = "element-tarvin: standard output: Broken pipe" ] ||
  Fail "an export to a reader that had gone ended with status $(cat "$work/status") and said: $(cat "$work/stderr")"

# No results file at all: the header alone.
rm "$app/results.dat"
"${alone[@]}" "$app/element-tarvin" --export-results - >"$work/stdout" || Fail "an export without results failed"
[ "$(cat -A "$work/stdout")" = 'Date,Name,Correct,Attempted,Percent^M$' ] || Fail "without results: $(cat -A "$work/stdout")"
echo "export from the command line: ok"
