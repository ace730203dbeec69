#!/usr/bin/env bash
# A portable copy whose options file is a FIFO and whose results file is a link to /dev/zero: the
# window comes at once with the designed options, and a close request tells that the options could
# not be written and lets the learner go, leaving both as they were.
source "$(dirname "$0")/desktop.sh"

mkfifo "$APP_DIR/tarvin.ini"
ln -s /dev/zero "$APP_DIR/results.dat"
StartDesktop
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Screenshot "$main" odd-files-designed-options
Activate "$main"
Keys alt+F4
AnswerWarning Return "no confirmation before quitting"

# The error box has the application's title too: the one that is not the main window.
OtherWindow() {
  xdotool search --onlyvisible --name "^Element Tarvin\$" 2>/dev/null | grep -vx "$main" | head -n1 | grep .
}
WaitFor "$PATIENCE" OtherWindow || Fail "no error box for the options that could not be written"
error=$(OtherWindow)
Screenshot "$error" odd-files-options-error
Activate "$error"
Keys Return
WaitForExit || Fail "the program did not end cleanly"

[ -p "$APP_DIR/tarvin.ini" ] || Fail "the options FIFO was replaced"
[ "$(readlink "$APP_DIR/results.dat")" = /dev/zero ] || Fail "the results link was replaced"
[ "$(ls -A "$APP_DIR" | sort | tr '\n' ' ')" = "element-tarvin results.dat tarvin.ini " ] ||
  Fail "the folder holds $(ls -A "$APP_DIR")"
echo "odd files: ok"
