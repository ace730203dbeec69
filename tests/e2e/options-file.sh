#!/usr/bin/env bash
# A hand-edited options file in the program's folder: its options come back at the start, odd values
# are read by the rules and written back as the controls hold them, and nothing else in it is lost.
source "$(dirname "$0")/desktop.sh"
printf '; kept by hand\r\n[Window]\r\nLeft=5\r\n\r\n[options]\r\ntest type = 0\r\nQn Type=0x2\r\nTarvin=0\r\nFlash Interval=5000\r\n' \
  >"$APP_DIR/tarvin.ini"
StartDesktop
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Screenshot "$main" options-names-multichoice-no-picture
Activate "$main"
Keys alt+F4
AnswerWarning Return "no confirmation before quitting"
WaitForExit || Fail "the program did not end cleanly"
expected=$(printf '; kept by hand\r\n[Window]\r\nLeft=5\r\n\r\n[options]\r\nTest Type=0\r\nQn Type=2\r\nTarvin=0\r\nFlash Interval=800\r\nFlash=1\r\n')
actual=$(cat "$APP_DIR/tarvin.ini")
[ "$actual" = "$expected" ] || Fail "options file after the run: $(od -c "$APP_DIR/tarvin.ini" | head -20)"
echo "options file: ok"
