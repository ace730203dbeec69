#!/usr/bin/env bash
# The Windows program's command line, as a teacher runs it in a console at a class's copy: --version
# and --help print there, an unknown option is one line and status 2, and the results export writes
# the CSV's bytes exactly as on Linux, to a file and to standard output (no carriage return doubled
# by a text mode), a damaged results file exported up to its damaged end with status 3. No window
# opens, so these run without a display, in the prefix of the unit tests.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/element-tarvin-wine-cli.XXXXXX)
trap 'rm -rf "$work"' EXIT
Fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$work/app"
cp "$program" "$work/app/element-tarvin.exe"
cd "$work/app"
Run() { env -u DISPLAY -u WAYLAND_DISPLAY "$here/wine.sh" ./element-tarvin.exe "$@"; }

# Text, unlike the CSV, has Windows' line ends.
[ "$(Run --version 2>"$work/stderr")" = $'element-tarvin 1.0.0\r' ] || Fail "--version printed: $(Run --version | od -c)"
[ ! -s "$work/stderr" ] || Fail "--version wrote to stderr: $(cat "$work/stderr")"
[[ "$(Run --help)" == "Usage: element-tarvin [OPTION]..."* ]] || Fail "--help printed: $(Run --help)"
status=0
Run --no-such-option >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" = 2 ] || Fail "an unknown option ended with status $status"
[ ! -s "$work/stdout" ] && [ "$(cat "$work/stderr")" = $'element-tarvin: unknown option \'--no-such-option\' (see --help)\r' ] ||
  Fail "an unknown option was told as: $(cat "$work/stdout" "$work/stderr")"

python3 "$here/../e2e/results-file.py" results.dat 'J\xfcrgen|9|10|45000.5' '\x80uro|1|32|45001.25' \
  '=SUM(A1), "x"|0|0|nan' 'Ada|20|20|44000.0'
printf 'Date,Name,Correct,Attempted,Percent\r\n2023-03-15 12:00:00,J\303\274rgen,9,10,90.00\r\n2023-03-16 06:00:00,\342\202\254uro,1,32,3.13\r\n,"'"'"'=SUM(A1), ""x""",0,0,\r\n2020-06-18 00:00:00,Ada,20,20,100.00\r\n' >"$work/expected.csv"
Run --export-results out.csv 2>"$work/stderr" || Fail "the export ended with status $?: $(cat "$work/stderr")"
cmp out.csv "$work/expected.csv" || Fail "the CSV differs: $(od -c out.csv | head -n 20)"
Run --export-results - >"$work/stdout" || Fail "the export to standard output failed"
cmp "$work/stdout" "$work/expected.csv" || Fail "standard output differs: $(od -c "$work/stdout" | head -n 5)"

printf 'tail' >>results.dat
rm out.csv
status=0
Run --export-results out.csv 2>"$work/stderr" || status=$?
[ "$status" = 3 ] || Fail "a damaged file ended with status $status"
grep -q "results.dat: Read beyond end of file: the results file ends in part of a record" "$work/stderr" ||
  Fail "a damaged file was told as: $(cat "$work/stderr")"
cmp out.csv "$work/expected.csv" || Fail "the whole records of a damaged file were not exported"
echo "command line: ok"
