# Shared by the end-to-end tests: a private X display with a window manager, the program copied into
# a folder of its own (its data folder), and helpers to find windows, wait and take screenshots.
# Source it, then call StartDesktop and StartProgram.

set -euo pipefail

PROGRAM_SOURCE=$1
ARTIFACTS=$2
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d /tmp/element-tarvin-e2e.XXXXXX)
APP_DIR=$WORK/app
mkdir -p "$APP_DIR"
cp "$PROGRAM_SOURCE" "$APP_DIR/element-tarvin"
PIDS=()

Cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  chmod -R u+w "$WORK" 2>/dev/null || true
  rm -rf "$WORK"
}
trap Cleanup EXIT

Fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/program.log" ] && { echo "--- the program's output:" >&2; tail -n 80 "$WORK/program.log" >&2; }
  if [ -n "${OWN_DISPLAY:-}" ]; then
    echo "--- the windows on the display:" >&2
    xwininfo -root -tree 2>&1 | grep -v 'has no name' | head -n 30 >&2 || true
  fi
  [ -n "${OWN_DISPLAY:-}" ] && import -window root "$ARTIFACTS/failure-$(basename "$0" .sh).png" 2>/dev/null || true
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
WaitFor() {
  local seconds=$1
  shift
  local tries=$((seconds * 20))
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

StartDesktop() {
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$WORK/display" 2>"$WORK/xvfb.log" &
  PIDS+=($!)
  WaitFor 10 test -s "$WORK/display" || Fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  OWN_DISPLAY=$DISPLAY
  # The program talks to this display whatever session the tests were started from.
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  WaitFor 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || Fail "openbox did not start"
}

# Starts the program from its folder and sets PROGRAM_PID.
StartProgram() {
  (cd "$APP_DIR" && exec ./element-tarvin) >"$WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# Prints the id of the visible top-level window titled exactly $1, waiting up to $2 seconds.
FindWindow() {
  local title=$1 seconds=${2:-20} id=""
  local tries=$((seconds * 10))
  while [ "$tries" -gt 0 ]; do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

HasWindow() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Gives the window the focus, as a click on it would, and waits until the window manager agrees.
Activate() {
  local tries=50
  while [ "$tries" -gt 0 ]; do
    xdotool windowactivate "$1" >/dev/null 2>&1 || true
    sleep 0.1
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && { sleep 0.1; return 0; }
    tries=$((tries - 1))
  done
  Fail "window $1 did not take the focus"
}

# Sends keys to the focused window through the X test extension, as typing does.
Keys() {
  xdotool key --delay 40 "$@"
  sleep 0.15
}

ClientSize() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

Screenshot() { import -window "$1" "$ARTIFACTS/$2.png" || Fail "no screenshot $2"; }

# Waits up to $1 seconds for the program to end; fails when it does not, or ends with an error.
WaitForExit() {
  local tries=$(($1 * 20))
  while kill -0 "$PROGRAM_PID" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
  wait "$PROGRAM_PID"
}

# From Next at the start: back over the symbols list to the Question Type choice, left to Text Box.
ChooseTextBoxFromNext() { Keys shift+Tab shift+Tab Left; }

# Answers $1 text-box questions with a wrong symbol, each followed by Enter on Next.
AnswerTextBox() {
  local answer
  for answer in $(seq "$1"); do
    Keys q Return Return
  done
}

# Waits for the quit confirmation and answers it with the key $1; fails with $2 when none shows.
AnswerWarning() {
  local warning
  warning=$(FindWindow "Warning" 10) || Fail "$2"
  Activate "$warning"
  Keys "$1"
}

# Prints "name|correct|attempted" of record $2 (from 0) of the results file $1.
ResultRecord() {
  local offset=$(($2 * 36))
  local length
  length=$(od -An -tu1 -j "$offset" -N1 "$1" | tr -d ' ')
  local name
  name=$(dd if="$1" bs=1 skip=$((offset + 1)) count="$length" 2>/dev/null)
  echo "$name|$(od -An -tu2 -j $((offset + 22)) -N2 "$1" | tr -d ' ')|$(od -An -tu2 -j $((offset + 24)) -N2 "$1" | tr -d ' ')"
}
