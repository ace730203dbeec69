#!/usr/bin/env bash
# A learner's progress from the keyboard alone on a real display, where the Menu key reaches the
# program both as a key and as a request for a context menu: each key opens the menu once, at the
# list's current row, and the progress window opens for that row's name, takes the focus and closes
# on Escape.
source "$(dirname "$0")/desktop.sh"

# Ada, grace and ada again: the list's rows in this order.
/usr/bin/python3 "$(dirname "$0")/results-file.py" "$APP_DIR/results.dat" 'Ada|10|20|45000.5' 'grace|20|20|45000.75' \
  'ada|15|20|45001.5'

# The program's menus on show: windows of its own that the window manager leaves alone.
Menus() {
  local id count=0
  for id in $(xdotool search --onlyvisible --classname '^element-tarvin$' 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && count=$((count + 1))
  done
  echo "$count"
}
OneMenu() { [ "$(Menus)" = 1 ]; }
NoMenu() { [ "$(Menus)" = 0 ]; }

StartDesktop
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Activate "$main"

# The results button and grace's row, clicked, so that the keys that follow find the list in view
# (the button's own key presses it only after a short show of it going down); then the Menu key: one
# menu, and Enter on its first item.
xdotool mousemove --window "$main" 332 294 click 1
xdotool mousemove --window "$main" 100 96 click 1
Keys Menu
WaitFor "$PATIENCE" OneMenu || Fail "the Menu key opened $(Menus) menus"
import -window root "$ARTIFACTS/progress-menu.png" || Fail "no screenshot of the menu"
Keys Return
progress=$(FindWindow "Progress of grace") || Fail "the first item opened no progress window for grace"
WaitFor "$PATIENCE" NoMenu || Fail "the menu stayed open"
WaitFor "$PATIENCE" IsActive "$progress" || Fail "the progress window did not take the focus"
Screenshot "$progress" progress-window
Keys Escape
WaitFor "$PATIENCE" Vanished "Progress of grace" || Fail "Escape did not close the progress window"

# Shift+F10 opens it too; Ctrl+P opens the current row's progress without it: both of Ada's runs.
Activate "$main"
Keys shift+F10
WaitFor "$PATIENCE" OneMenu || Fail "Shift+F10 opened $(Menus) menus"
Keys Escape
WaitFor "$PATIENCE" NoMenu || Fail "Escape did not close the menu"
Keys Up ctrl+p
FindWindow "Progress of Ada" >/dev/null || Fail "Ctrl+P opened no progress window for Ada"
echo "progress from the keyboard: ok"
