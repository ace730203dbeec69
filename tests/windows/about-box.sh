#!/usr/bin/env bash
# The about box of the Windows program: opened by the information button, its two links pressed
# from the keyboard and handed to the shell (which under Wine passes them to the desktop's xdg-email
# and xdg-open, here stand-ins that note them), and closed by Escape.
#
# The links are pressed by keys, not clicked: under Wine a click on a label reaches the program only
# with the next mouse press, whatever the program does with it.
source "$(dirname "$0")/wine-desktop.sh"
mkdir -p "$WORK/bin"
for handler in xdg-email xdg-open; do
  printf '#!/bin/sh\nprintf "%%s %%s\\n" "%s" "$@" >>"%s"\n' "$handler" "$WORK/opened" >"$WORK/bin/$handler"
  chmod +x "$WORK/bin/$handler"
done
export PATH="$WORK/bin:$PATH"
StartDesktop
StartProgram
main=$(MainWindowOf "$PROGRAM_PID") || Fail "the main window did not appear"
Focus "$main"
# The information button, in the window's own coordinates.
xdotool mousemove --window "$main" 361 294 click 1
about=$(DialogOf "$PROGRAM_PID" "About...") || Fail "the information button opened no about box"
Focus "$about"
Screenshot "$about" windows-about-box
OpenedCount() { [ -s "$WORK/opened" ] && [ "$(wc -l <"$WORK/opened")" = "$1" ]; }
# From OK, over the credits, to the e-mail link and then the web link.
Keys Tab Tab space
WaitFor "$PATIENCE" OpenedCount 1 || Fail "the e-mail link opened nothing"
Keys Tab Return
WaitFor "$PATIENCE" OpenedCount 2 || Fail "the web link opened nothing"
[ "$(cat "$WORK/opened")" = "$(printf 'xdg-email mailto:info@pellinor.example\nxdg-open https://pellinor.example/')" ] ||
  Fail "the links opened: $(cat "$WORK/opened")"
Keys Escape
WaitFor "$PATIENCE" NoDialog "$PROGRAM_PID" "About..." || Fail "Escape did not close the about box"
QuitWithoutRun "$PROGRAM_PID" "$main"
NoErrorBoxes
echo "about box: ok"
