# Shared by the end-to-end tests: a private X display with a window manager, the program copied into
# a folder of its own (its data folder), and helpers to find windows, act on them and take
# screenshots. Source it, then call StartDesktop and StartProgram.
#
# Every step waits for the condition the next one needs, never for a fixed time: the window manager
# says when it runs, windows count once mapped, the focus once the window manager reports it, and
# x-round-trip proves that the window manager or the program has handled all that was sent to it.
# The time-outs are generous, for a machine whose cores are busy and whose disk keeps flushing: they
# only ever cost time when something is wrong.

set -euo pipefail

PROGRAM_SOURCE=$1
ARTIFACTS=$2
ROUND_TRIP=${ET_ROUND_TRIP:-$(dirname "$PROGRAM_SOURCE")/tests/e2e/x-round-trip}
# Seconds to wait for any one condition.
PATIENCE=60
mkdir -p "$ARTIFACTS"
# The name of the failure's screenshot: the script's, unless it runs in several tests and names each.
TEST_NAME=${TEST_NAME:-$(basename "$0" .sh)}
# A screenshot of an earlier failure would tell of a fault this run may not have.
rm -f "$ARTIFACTS/failure-$TEST_NAME.png"
WORK=$(mktemp -d /tmp/element-tarvin-e2e.XXXXXX)
APP_DIR=$WORK/app
mkdir -p "$APP_DIR"
cp "$PROGRAM_SOURCE" "$APP_DIR/element-tarvin"
PIDS=()

# A home of its own, so that neither the developer's settings (an openbox configuration with other
# key bindings, say) nor other tests running at the same time share anything with this one.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_CACHE_HOME=$WORK/home/.cache
export XDG_RUNTIME_DIR=$WORK/xdg-runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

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
  [ -s "$WORK/wm.log" ] && { echo "--- ${WINDOW_MANAGER:-the window manager}'s output:" >&2; tail -n 20 "$WORK/wm.log" >&2; }
  if [ -n "${OWN_DISPLAY:-}" ]; then
    echo "--- the windows on the display:" >&2
    xwininfo -root -tree 2>&1 | grep '"' | head -n 30 >&2 || true
    import -window root "$ARTIFACTS/failure-$TEST_NAME.png" 2>/dev/null || true
  fi
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"

# Starts a private X display of SCREEN pixels (1024x768 unless given) and the window manager
# WINDOW_MANAGER on it: openbox unless given, or kwin (Plasma's, on X11, without compositing), xfwm4
# (Xfce's) or mutter (GNOME's, on X11, attaching modal dialogs to their owners as GNOME's shell has it
# do). Those three need a session bus: the test runs under dbus-run-session.
StartDesktop() {
  WINDOW_MANAGER=${1:-openbox}
  local screen=${2:-1024x768}
  # Without -noreset the server resets whenever its last client leaves, and drops the connections
  # still being made: a probe that disconnects just before the window manager connects would kill it.
  # A key held down repeats after 660 ms by default, and a busy machine can keep xdotool waiting that
  # long between a key's press and its release: keys here repeat only when held for a minute.
  Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp -noreset -ardelay 60000 5>"$WORK/display" \
    2>"$WORK/xvfb.log" &
  PIDS+=($!)
  # The server writes its display number once it accepts connections.
  WaitFor "$PATIENCE" test -s "$WORK/display" || Fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  OWN_DISPLAY=$DISPLAY
  # The program talks to this display whatever session the tests were started from.
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  case $WINDOW_MANAGER in
    openbox)
      # openbox claims the display a while before it handles anything; a window mapped or a message
      # sent in between is lost. It runs its startup command once it does handle them.
      openbox --sm-disable --startup "touch $WORK/wm-runs" >"$WORK/wm.log" 2>&1 &
      PIDS+=($!)
      WaitFor "$PATIENCE" test -e "$WORK/wm-runs" || Fail "openbox did not start"
      ;;
    kwin | xfwm4 | mutter)
      [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || Fail "$WINDOW_MANAGER needs a session bus"
      # The services the bus starts for it (KWin's keyboard shortcuts, Xfce's settings) need this
      # display and this home, which the bus was started without.
      dbus-update-activation-environment DISPLAY HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR ||
        Fail "the session bus took no environment"
      case $WINDOW_MANAGER in
        kwin) KWIN_COMPOSE=N kwin_x11 >"$WORK/wm.log" 2>&1 & ;;
        xfwm4) xfwm4 --compositor=off >"$WORK/wm.log" 2>&1 & ;;
        mutter)
          # Its settings from a file of the test's own rather than a settings daemon.
          mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
          printf '[org/gnome/mutter]\nattach-modal-dialogs=true\n' >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
          GSETTINGS_BACKEND=keyfile mutter --x11 --sm-disable >"$WORK/wm.log" 2>&1 &
          ;;
      esac
      PIDS+=($!)
      # Each names itself on the root window once it manages the display; what is sent to it from
      # then on waits in its queue until it handles it.
      WaitFor "$PATIENCE" ManagerNamed || Fail "$WINDOW_MANAGER did not start"
      ;;
    *) Fail "no window manager called $WINDOW_MANAGER" ;;
  esac
  # The first key typed through the X test extension makes openbox load the keyboard map again and
  # grab its keys anew; an Alt+F4 arriving meanwhile would reach the program, not openbox. Type one
  # key that nobody uses now, and wait until the window manager has dealt with it.
  xdotool key shift
  "$ROUND_TRIP" wm "$PATIENCE" || Fail "$WINDOW_MANAGER did not answer"
}

ManagerNamed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Starts the program from its folder and sets PROGRAM_PID.
StartProgram() {
  (cd "$APP_DIR" && exec ./element-tarvin) >"$WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# Prints the id of the mapped top-level window titled exactly $1, waiting for it to appear.
FindWindow() {
  local id=""
  local deadline=$((SECONDS + PATIENCE))
  until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  echo "$id"
}

HasWindow() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
Vanished() { ! HasWindow "$1"; }

# Waits until the program owning window $1 has handled everything sent to it so far: what it shows
# then answers all input given before.
Settle() { "$ROUND_TRIP" program "$1" "$PATIENCE" || Fail "window $1 stopped answering"; }

# Waits until the window manager has handled every request made so far.
WindowManagerSettle() { "$ROUND_TRIP" wm "$PATIENCE" || Fail "${WINDOW_MANAGER:-the window manager} stopped answering"; }

IsActive() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Gives window $1 the focus, as a click on it would. The window manager reports the active window once
# the window has the input focus, so keys typed from then on go to it.
Activate() {
  IsActive "$1" && return 0
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  WaitFor "$PATIENCE" IsActive "$1" || Fail "window $1 did not take the focus"
}

# Sends keys to the focused window through the X test extension, as typing does; they are queued in
# order, so what comes next waits for their effect, not for them.
Keys() { xdotool key --delay 20 "$@"; }

# Prints "x,y" of window $1's own area on the screen.
PlaceOf() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'; }

# Drags the shield-shaped name dialog $1 by its picture (its title band) 60 pixels right and 40 down,
# and fails with where it went unless it moved so. The press makes the program hand the move to the
# window manager: once both have dealt with it, the window manager follows the motion.
DragNameDialog() {
  local before after x0 y0 x1 y1
  before=$(PlaceOf "$1")
  xdotool mousemove --window "$1" 60 16 mousedown 1
  Settle "$1"
  WindowManagerSettle
  xdotool mousemove_relative 20 10
  xdotool mousemove_relative 40 30
  xdotool mouseup 1
  WindowManagerSettle
  Settle "$1"
  after=$(PlaceOf "$1")
  IFS=, read -r x0 y0 <<<"$before"
  IFS=, read -r x1 y1 <<<"$after"
  [ $((x1 - x0)) = 60 ] && [ $((y1 - y0)) = 40 ] || Fail "the drag moved the name dialog from $before to $after"
}

# Clicks at $2,$3 in the client area of window $1.
ClickAt() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

ClientSize() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# A screenshot of window $1 once its program has drawn all it was asked to.
Screenshot() {
  Settle "$1"
  import -window "$1" "$ARTIFACTS/$2.png" || Fail "no screenshot $2"
}

ProgramEnded() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }

# Waits for the program to end; fails when it does not, or ends with an error. Quitting writes the
# options file, and on a disk that keeps flushing that can take a while.
WaitForExit() {
  WaitFor "$PATIENCE" ProgramEnded || return 1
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
  warning=$(FindWindow "Warning") || Fail "$2"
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
