#!/usr/bin/env bash
# The options in tarvin.ini beside the .exe, as a hand-edited copy on Windows has them: read at the
# start by the same rules as on Linux (odd keys and values, a comment in the code page's own
# letters kept byte for byte), written back with CRLF line ends at the quit; an option changed with
# the mouse is stored, and comes back at the next start (a quit with nothing changed writes the same
# file).
source "$(dirname "$0")/wine-desktop.sh"
printf '; kept by J\xfcrgen\r\n[Window]\r\nLeft=5\r\n\r\n[options]\r\ntest type = 0\r\nQn Type=0x2\r\nTarvin=0\r\nFlash Interval=5000\r\n' \
  >"$APP_DIR/tarvin.ini"
StartDesktop
StartProgram
main=$(MainWindowOf "$PROGRAM_PID") || Fail "the main window did not appear"
Focus "$main"
Screenshot "$main" windows-options-names-multichoice-no-picture
QuitWithoutRun "$PROGRAM_PID" "$main"
printf '; kept by J\xfcrgen\r\n[Window]\r\nLeft=5\r\n\r\n[options]\r\nTest Type=0\r\nQn Type=2\r\nTarvin=0\r\nFlash Interval=800\r\nFlash=1\r\n' \
  >"$WORK/expected.ini"
cmp "$APP_DIR/tarvin.ini" "$WORK/expected.ini" || Fail "the options file after the run: $(od -c "$APP_DIR/tarvin.ini")"

# Changed by the mouse: a click on Symbols.
StartProgram
main=$(MainWindowOf "$PROGRAM_PID") || Fail "the main window did not come back"
Focus "$main"
xdotool mousemove --window "$main" 111 29 click 1
QuitWithoutRun "$PROGRAM_PID" "$main"
sed 's/^Test Type=0\r$/Test Type=1\r/' "$WORK/expected.ini" >"$WORK/changed.ini"
cmp "$APP_DIR/tarvin.ini" "$WORK/changed.ini" || Fail "the changed options file: $(od -c "$APP_DIR/tarvin.ini")"

StartProgram
main=$(MainWindowOf "$PROGRAM_PID") || Fail "the main window did not come back a second time"
Focus "$main"
Screenshot "$main" windows-options-symbols-multichoice-no-picture
QuitWithoutRun "$PROGRAM_PID" "$main"
NoErrorBoxes
cmp "$APP_DIR/tarvin.ini" "$WORK/changed.ini" || Fail "the options did not come back: $(od -c "$APP_DIR/tarvin.ini")"
echo "options kept: ok"
