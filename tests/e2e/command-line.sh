#!/usr/bin/env bash
# The command line: --help and --version answer without any display, and so without a window; an
# unknown option is refused with one line and status 2; with no display to open, the drill says so in
# one line and ends with status 1; Qt's own options still reach Qt (the display
# named by -display, with no DISPLAY set, is where the window opens).
source "$(dirname "$0")/desktop.sh"
program=$APP_DIR/element-tarvin
alone=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

version=$("${alone[@]}" "$program" --version 2>"$WORK/stderr") || Fail "--version failed: $(cat "$WORK/stderr")"
[ "$version" = "element-tarvin 1.0.0" ] || Fail "--version printed '$version'"
[ ! -s "$WORK/stderr" ] || Fail "--version wrote to stderr: $(cat "$WORK/stderr")"
usage=$("${alone[@]}" "$program" --help 2>"$WORK/stderr") || Fail "--help failed: $(cat "$WORK/stderr")"
[[ "$usage" == "Usage: element-tarvin [OPTION]..."* ]] || Fail "--help printed: $usage"
[ ! -s "$WORK/stderr" ] || Fail "--help wrote to stderr: $(cat "$WORK/stderr")"

for wrong in --no-such-option stray-argument "-platform"; do
  status=0
  "${alone[@]}" "$program" $wrong >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
  [ "$status" = 2 ] || Fail "'$wrong' ended with status $status"
  [ ! -s "$WORK/stdout" ] || Fail "'$wrong' wrote to stdout"
  [ "$(wc -l <"$WORK/stderr")" = 1 ] && grep -q "^element-tarvin: " "$WORK/stderr" ||
    Fail "'$wrong' explained itself as: $(cat "$WORK/stderr")"
done

# No display to open: one line that says so, and status 1, rather than Qt's abort.
status=0
"${alone[@]}" "$program" >"$WORK/stdout" 2>"$WORK/stderr" || status=$?
[ "$status" = 1 ] || Fail "without a display the program ended with status $status: $(cat "$WORK/stderr")"
[ "$(wc -l <"$WORK/stderr")" = 1 ] && grep -q "^element-tarvin: no display could be opened" "$WORK/stderr" ||
  Fail "without a display the program said: $(cat "$WORK/stderr")"

StartDesktop
(cd "$APP_DIR" && exec env -u DISPLAY ./element-tarvin -display "$OWN_DISPLAY" -reverse) >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")
main=$(FindWindow "Element Tarvin") || Fail "-display did not reach Qt: no window on $OWN_DISPLAY"
Screenshot "$main" main-reverse
Activate "$main"
Keys alt+F4
AnswerWarning Return "no confirmation before quitting"
WaitForExit || Fail "the program did not end cleanly"
echo "command line: ok"
