#!/usr/bin/env bash
# The built program as a screen reader finds it: a private session bus with the accessibility bus on
# it, the program with Qt's bridge on, and screen-reader.py reading the tree over AT-SPI (Debian's
# python3 with pyatspi) while it drives the program with the keyboard alone.
# Arguments: the program, the artifacts folder, the element table's source, and the script that
# reads (screen-reader.py unless told).

# Everything runs on a session bus of its own, which ends with the test.
if [ -z "${ET_SCREEN_READER_SESSION:-}" ]; then
  exec env ET_SCREEN_READER_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/desktop.sh"
ELEMENT_SOURCE=$3

source "$(dirname "$0")/accessibility-bus.sh"
StartAccessibilityBus

# A stand-in for the desktop's handler of links, so that opening one is seen and opens nothing.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$WORK/opened" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"

StartDesktop
export PATH="$WORK/bin:$PATH" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Activate "$main"

/usr/bin/python3 "$(dirname "$0")/${4:-screen-reader.py}" "$APP_DIR" "$ELEMENT_SOURCE" "$WORK/opened" "$ARTIFACTS" ||
  Fail "the screen reader's view"
WaitForExit || Fail "the program did not end cleanly"
echo "screen reader: ok"
