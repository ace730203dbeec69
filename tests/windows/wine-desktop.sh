# shellcheck shell=bash
# Shared by the end-to-end tests of the Windows program: a private X display with openbox, the .exe
# copied into a folder of its own (its data folder, as a portable copy on Windows has it), run under
# Wine through wine.sh, and helpers to find its windows, type into them, read what it stored and
# take screenshots. Source it with the program, the artifacts folder and the foreground helper
# (Foreground.cpp), then call StartDesktop and StartProgram.
#
# Every step waits for what the next one needs, never for a fixed time. Wine turns the X events of
# a window into Windows messages in the order they came, and the program handles its input in that
# order, so keys may be sent ahead once a window takes them; what is waited for is what can be seen:
# a window mapped, the X input focus on it and Windows' foreground window the same (keys go to the
# foreground window, which Wine changes only once it has handled the focus X gave), a file written,
# the program gone.
#
# Two things differ from the Linux tests on purpose:
# - openbox leaves Alt+F4 to the program, as Windows does: the key then closes the window after
#   every key typed before it, in order. Through openbox it would become a close message that
#   Windows hands over ahead of the keys still queued, so a quit could overtake the last answers.
# - These tests share a Wine prefix of their own, not the one of the unit tests. The first program
#   of a Wine session that needs a desktop starts the prefix's explorer with its own environment, and
#   every later program's windows go through explorer's display driver: once a program without
#   DISPLAY (a unit test) has started it, no window of any program shows until that session ends.
#   They share it one at a time (ctest's lock "wine-desktop"): a prefix is one Windows desktop, with
#   one foreground window for all its programs whatever their X display, so two tests at once
#   would take the keys from each other. Programs with a display can follow each other in a prefix:
#   when the display of the explorer goes (the test before ended), the next test's programs go on.
#   wineserver, explorer and the Windows services belong to the prefix, not to a test: only the
#   program's own processes are this test's to end.
set -euo pipefail

PROGRAM_SOURCE=$1
ARTIFACTS=$2
FOREGROUND=$3
WINDOWS_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WINE=$WINDOWS_TESTS/wine.sh
WINE_PREFIX=${ET_WINE_DESKTOP_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/element-tarvin/wine-prefix-desktop}
export ET_WINE_PREFIX=$WINE_PREFIX
# Seconds to wait for any one condition: generous, since Wine starts slowly on a busy machine.
PATIENCE=90
mkdir -p "$ARTIFACTS"
TEST_NAME=${TEST_NAME:-$(basename "$0" .sh)}
rm -f "$ARTIFACTS/failure-$TEST_NAME.png"
WORK=$(mktemp -d /tmp/element-tarvin-wine.XXXXXX)
APP_DIR=$WORK/app
mkdir -p "$APP_DIR"
cp "$PROGRAM_SOURCE" "$APP_DIR/element-tarvin.exe"
# Programs (each the process of one copy of element-tarvin.exe), then openbox and Xvfb.
PROGRAMS=()
DESKTOP_PIDS=()
# Error boxes seen so far, one line each; a test fails on them at the end unless it expects them.
ERROR_BOXES=()

source "$WINDOWS_TESTS/../e2e/wait-for.sh"

Cleanup() {
  local pid
  # A program still running is ended first, while its display is there; then the desktop.
  for pid in "${PROGRAMS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PROGRAMS[@]}"; do
    WaitFor 10 Ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
  done
  for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap Cleanup EXIT
# Stopped from outside (a time-out, Ctrl+C), the test still cleans up.
trap 'exit 130' INT TERM

Fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$WORK"/program*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -n 40 "$log" >&2; }
  done
  [ ${#ERROR_BOXES[@]} = 0 ] || printf 'error box: %s\n' "${ERROR_BOXES[@]}" >&2
  ! DesktopWithoutDisplay || echo "--- the explorer of $WINE_PREFIX runs without a display: no window can show" >&2
  if [ -n "${OWN_DISPLAY:-}" ]; then
    echo "--- the windows on the display:" >&2
    xwininfo -root -tree 2>&1 | grep '"' | grep -v 'Default IME' | head -n 30 >&2 || true
    echo "--- X's input focus: $(xdotool getwindowfocus 2>&1); Windows' foreground window: $(ForegroundWindow 2>&1)" >&2
    import -window root "$ARTIFACTS/failure-$TEST_NAME.png" 2>/dev/null || true
  fi
  exit 1
}

Ended() { ! kill -0 "$1" 2>/dev/null; }

# Starts a private X display of 1024x768 and openbox on it, its settings the system's less the
# Alt+F4 binding (see above), with a home of its own.
StartDesktop() {
  # -noreset: the server stays up between clients; -ardelay: a key held down repeats only after a
  # minute, however long a busy machine keeps xdotool between a press and its release.
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset -ardelay 60000 5>"$WORK/display" \
    2>"$WORK/xvfb.log" &
  DESKTOP_PIDS+=($!)
  WaitFor "$PATIENCE" test -s "$WORK/display" || Fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  OWN_DISPLAY=$DISPLAY
  unset WAYLAND_DISPLAY
  mkdir -p "$WORK/home"
  sed '/<keybind key="A-F4">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$WORK/rc.xml"
  ! grep -q 'A-F4' "$WORK/rc.xml" || Fail "openbox's settings still bind Alt+F4"
  # openbox runs its startup command once it handles what is sent to it.
  HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_CACHE_HOME=$WORK/home/.cache \
    openbox --sm-disable --config-file "$WORK/rc.xml" --startup "touch $WORK/wm-runs" >"$WORK/wm.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  WaitFor "$PATIENCE" test -e "$WORK/wm-runs" || Fail "openbox did not start"
}

# Whether the prefix's explorer runs without a display (see above), which only a program started
# without DISPLAY in this prefix can have caused.
DesktopWithoutDisplay() {
  local pid environment
  for pid in $(pgrep -x explorer.exe); do
    environment=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null) || continue
    grep -qxF "WINEPREFIX=$WINE_PREFIX" <<<"$environment" || continue
    grep -q '^DISPLAY=.' <<<"$environment" || return 0
  done
  return 1
}

# Starts a copy of the program from folder $1 (the test's own by default), its output in
# $WORK/program-N.log; sets PROGRAM_PID. wine.sh becomes the program's own process, which is
# also the _NET_WM_PID of its windows.
StartProgram() {
  local folder=${1:-$APP_DIR}
  WaitFor "$PATIENCE" eval '! DesktopWithoutDisplay' ||
    Fail "the explorer of $WINE_PREFIX runs without a display (a program without DISPLAY started it), so no window could show"
  (cd "$folder" && exec "$WINE" ./element-tarvin.exe) >"$WORK/program-${#PROGRAMS[@]}.log" 2>&1 &
  PROGRAM_PID=$!
  PROGRAMS+=("$PROGRAM_PID")
}

# The ids of the mapped windows of program $1 titled exactly $2, newest last.
WindowsOf() { xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null || true; }

IsTransient() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; }

# Prints the main window of program $1 (its window titled "Element Tarvin" that belongs to no other
# window: the error box has the same title), waiting for it to appear.
MainWindowOf() {
  local deadline=$((SECONDS + PATIENCE)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    for id in $(WindowsOf "$1" "Element Tarvin"); do
      IsTransient "$id" || { echo "$id"; return 0; }
    done
    Ended "$1" && return 1
    sleep 0.05
  done
  return 1
}

# Prints the window of program $1 titled $2, waiting for it to appear.
DialogOf() {
  local deadline=$((SECONDS + PATIENCE)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(WindowsOf "$1" "$2" | tail -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    Ended "$1" && return 1
    sleep 0.05
  done
  return 1
}

HasDialog() { [ -n "$(WindowsOf "$1" "$2")" ]; }
NoDialog() { ! HasDialog "$1" "$2"; }

# The error boxes of program $1: windows titled as the application that belong to another.
ErrorBoxesOf() {
  local id
  for id in $(WindowsOf "$1" "Element Tarvin"); do
    IsTransient "$id" && echo "$id"
  done
  return 0
}

# Windows' foreground window, as its X window's id (a Windows program's line ends in CRLF).
ForegroundWindow() { "$WINE" "$FOREGROUND" | tr -d '\r'; }
HasFocus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && [ "$(ForegroundWindow 2>/dev/null)" = "$(printf '0x%x' "$1")" ]
}

# Gives window $1 the X input focus, as a click on it would, and waits until it has it and Windows
# has made it the foreground window: keys typed from then on go to it. A window the program has just
# shown usually has it already.
Focus() {
  HasFocus "$1" && return 0
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  WaitFor "$PATIENCE" HasFocus "$1" || Fail "window $1 did not take the focus"
}

# Types keys into the focused window through the X test extension.
Keys() { xdotool key --delay 20 "$@"; }

# Screenshots of window $1, or of the whole screen, as $ARTIFACTS/$2.png.
Screenshot() { import -window "$1" "$ARTIFACTS/$2.png" || Fail "no screenshot $2"; }
ScreenshotAll() { import -window root "$ARTIFACTS/$1.png" || Fail "no screenshot $1"; }

# Waits for program $1 to end and fails unless it ends with status 0.
WaitForExit() {
  WaitFor "$PATIENCE" Ended "$1" || Fail "program $1 did not end"
  local status=0
  wait "$1" || status=$?
  [ "$status" = 0 ] || Fail "program $1 ended with status $status"
}

# Closes window $1 of program $2 with Alt+F4 and waits for the confirmation, which it prints.
AskToQuit() {
  Focus "$1"
  Keys alt+F4
  DialogOf "$2" "Warning" || Fail "no confirmation when quitting program $2"
}

# Answers the confirmation $1 of program $2 with key $3 (Return is Yes, Escape is No) and waits
# until it has gone.
AnswerConfirmation() {
  Focus "$1"
  Keys "$3"
  WaitFor "$PATIENCE" NoDialog "$2" "Warning" || Fail "the confirmation stayed after $3"
}

# Quits program $1 from its main window $2 when there is no run to store: Alt+F4, Yes to the
# confirmation, and the program's end.
QuitWithoutRun() {
  local warning
  warning=$(AskToQuit "$2" "$1")
  AnswerConfirmation "$warning" "$1" Return
  WaitForExitPastErrors "$1"
}

# Records every error box program $1 shows now (a screenshot of the screen, the window's place)
# and presses its OK, so that the program goes on. Prints how many there were.
DismissErrorBoxes() {
  local box count=0
  for box in $(ErrorBoxesOf "$1"); do
    count=$((count + 1))
    ScreenshotAll "error-box-$TEST_NAME-${#ERROR_BOXES[@]}"
    ERROR_BOXES+=("program $1 showed an error box, screenshot error-box-$TEST_NAME-${#ERROR_BOXES[@]}.png")
    Focus "$box"
    Keys Return
    WaitFor "$PATIENCE" eval "! xwininfo -id $box >/dev/null 2>&1 || ! xwininfo -id $box | grep -q IsViewable" ||
      Fail "the error box $box of program $1 stayed"
  done
  echo "$count"
}

# Waits until program $1 has ended, pressing OK on every error box it shows on the way (each is
# recorded and fails the test at NoErrorBoxes). A program that ends with an error status fails.
WaitForExitPastErrors() {
  local deadline=$((SECONDS + PATIENCE))
  until Ended "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || Fail "program $1 did not end"
    [ -z "$(ErrorBoxesOf "$1")" ] || DismissErrorBoxes "$1" >/dev/null
    sleep 0.05
  done
  WaitForExit "$1"
}

NoErrorBoxes() {
  [ ${#ERROR_BOXES[@]} = 0 ] || Fail "the program showed ${#ERROR_BOXES[@]} error box(es)"
}

# From Next at the start, with the stored options of a new folder (Symbols, Drop Down): back over
# the symbols list to the Question Type choice, left to Text Box. That asks a new question and puts
# the focus into the answer box.
ChooseTextBoxFromNext() { Keys shift+Tab shift+Tab Left; }

# Answers $1 text-box questions with "q", which is no element's symbol, each followed by Enter on Next.
AnswerWrong() {
  local answer
  for answer in $(seq "$1"); do
    Keys q Return Return
  done
}

# Prints the records of results file $1, one line each: name|correct|attempted|date, the name's
# bytes (Windows-1252) with \xNN for any but printable ASCII, the date as stored (an OLE Automation
# date). Fails on a file that is not whole records.
ResultRecords() {
  python3 - "$1" <<'PY' || Fail "results file $1 is not whole records"
import struct, sys
data = open(sys.argv[1], "rb").read()
if len(data) % 36:
    sys.exit(f"{len(data)} bytes")
for at in range(0, len(data), 36):
    record = data[at:at + 36]
    length = record[0]
    if length > 20:
        sys.exit(f"name length {length}")
    name = "".join(chr(b) if 32 <= b < 127 and b != 92 else f"\\x{b:02x}" for b in record[1:1 + length])
    correct, attempted = struct.unpack_from("<HH", record, 22)
    (date,) = struct.unpack_from("<d", record, 28)
    print(f"{name}|{correct}|{attempted}|{date!r}")
PY
}

# Prints the local time now as an OLE Automation date, as a record stores it.
OleNow() {
  python3 -c 'import datetime; d = datetime.datetime.now() - datetime.datetime(1899, 12, 30); print(repr(d / datetime.timedelta(days=1)))'
}

# Whether OLE date $2 lies within [$1, $3], give or take the second that a local time in
# milliseconds and two clocks read apart may differ by.
DateBetween() { python3 -c 'import sys; a, d, b = map(float, sys.argv[1:]); sys.exit(not a - 1 / 86400 <= d <= b + 1 / 86400)' "$@"; }
