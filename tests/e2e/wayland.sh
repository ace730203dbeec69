# shellcheck shell=bash
# Shared by the tests that run on Wayland: a private headless compositor (sway, drawing in memory,
# without a GPU or input devices of its own), a virtual keyboard and mouse for it, and helpers to find
# windows, type, point and take screenshots. Source it, then call StartCompositor (and StartInput to
# drive windows). Everything it starts ends, and its folder goes, when the sourcing script exits.
#
# sway refuses to run as root, so under root (as CI runs) it runs as the unprivileged user nobody;
# its clients connect through the socket's full path, with their own private runtime folder.

set -euo pipefail

WORK=$(mktemp -d /tmp/element-tarvin-wayland.XXXXXX)
chmod 755 "$WORK"
PIDS=()
DESKTOP_WIDTH=1024
DESKTOP_HEIGHT=768
# The desktop's own colour, which shows wherever no window paints.
DESKTOP_COLOUR=336699

# Ends what was started here, the compositor last, so that no client outlives its display.
Cleanup() {
  [ -n "${KEYBOARD_HOLD:-}" ] && exec {KEYBOARD_HOLD}>&-
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null && wait "${PIDS[i]}" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap Cleanup EXIT

# What the program wrote besides its record of Wayland messages (WAYLAND_DEBUG lines).
Said() { [ -f "$WORK/program.log" ] && grep -vE '^\[ *[0-9]+\.[0-9]+\] ' "$WORK/program.log"; }

Fail() {
  echo "FAIL: $*" >&2
  echo "--- the program's output:" >&2
  Said | tail -n 40 >&2 || true
  if [ -n "${SWAYSOCK:-}" ]; then
    echo "--- the windows on the desktop:" >&2
    swaymsg -t get_tree 2>&1 | jq -c '.. | objects | select(.app_id? != null) | {name, rect, focused}' >&2 || true
    [ -n "${ARTIFACTS:-}" ] && grim "$ARTIFACTS/failure-$(basename "$0" .sh).png" 2>/dev/null || true
  fi
  [ -s "$WORK/sway.log" ] && { echo "--- the compositor's errors:" >&2; grep -i error "$WORK/sway.log" | tail -n 20 >&2; }
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"

# Prints the path of the first socket matching the pattern $1, if there is one.
Socket() {
  local candidate
  for candidate in $1; do
    [ -S "$candidate" ] && { echo "$candidate"; return 0; }
  done
  return 1
}

# Starts sway on a headless output of DESKTOP_WIDTH x DESKTOP_HEIGHT and points every client started
# afterwards at it.
StartCompositor() {
  local runtime=$WORK/compositor-runtime
  mkdir -m 700 "$runtime"
  local as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$runtime"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  # Windows float at their own size; a key is never repeated however slowly a client reads it, and
  # only a click moves the focus.
  cat >"$WORK/sway.config" <<EOF
xwayland disable
output * resolution ${DESKTOP_WIDTH}x${DESKTOP_HEIGHT} position 0 0 bg #${DESKTOP_COLOUR} solid_color
default_border none
default_floating_border none
focus_follows_mouse no
for_window [app_id=".*"] floating enable
input type:keyboard repeat_rate 0
EOF
  chmod 644 "$WORK/sway.config"
  env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway -c "$WORK/sway.config" >"$WORK/sway.log" 2>&1 &
  PIDS+=($!)
  WaitFor 30 Socket "$runtime/wayland-*" || Fail "sway made no Wayland socket"
  WaitFor 30 Socket "$runtime/sway-ipc.*" || Fail "sway made no control socket"
  export WAYLAND_DISPLAY SWAYSOCK
  WAYLAND_DISPLAY=$(Socket "$runtime/wayland-*")
  SWAYSOCK=$(Socket "$runtime/sway-ipc.*")
  WaitFor 30 OutputReady || Fail "sway has no output of the desktop's size"
  ClientRuntime
  # Clients talk to this compositor whatever session the tests were started from.
  export QT_QPA_PLATFORM=wayland
  unset DISPLAY
}

# Starts weston on a headless output of DESKTOP_WIDTH x DESKTOP_HEIGHT, drawing in memory, and points
# every client started afterwards at it. Unlike sway it draws no caption bars for its clients, as
# GNOME's compositor draws none: Qt draws its own.
StartWeston() {
  local runtime=$WORK/compositor-runtime
  mkdir -m 700 "$runtime"
  env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    weston --backend=headless-backend.so --use-pixman --width="$DESKTOP_WIDTH" --height="$DESKTOP_HEIGHT" \
    --socket=wayland-weston --idle-time=0 >"$WORK/weston.log" 2>&1 &
  PIDS+=($!)
  WaitFor 30 Socket "$runtime/wayland-weston" || Fail "weston made no Wayland socket"
  export WAYLAND_DISPLAY=$runtime/wayland-weston
  ClientRuntime
  export QT_QPA_PLATFORM=wayland
  unset DISPLAY
}

# Gives the clients started from here a private runtime folder of their own user.
ClientRuntime() {
  mkdir -m 700 "$WORK/client-runtime"
  export XDG_RUNTIME_DIR=$WORK/client-runtime
}

OutputReady() { swaymsg -t get_outputs 2>/dev/null | jq -e ".[0].current_mode.width == $DESKTOP_WIDTH"; }

# The seat's devices: 1 a pointer, 2 a keyboard, 3 both.
SeatHas() { swaymsg -t get_seats 2>/dev/null | jq -e ".[0].capabilities == $1"; }

# Starts a keyboard and a mouse that last as long as the test, so that the seat never loses them
# between steps (a client that sees its keyboard go and come back misses the next key). Keys are typed
# through further virtual keyboards while this one is held; the mouse is the virtual pointer program
# $1, which takes its commands through the Pointer function.
StartInput() {
  mkfifo "$WORK/keyboard"
  wtype - <"$WORK/keyboard" >"$WORK/wtype.log" 2>&1 &
  PIDS+=($!)
  exec {KEYBOARD_HOLD}>"$WORK/keyboard"
  coproc POINTER { exec "$1" "$DESKTOP_WIDTH" "$DESKTOP_HEIGHT" 2>"$WORK/pointer.log"; }
  PIDS+=("$POINTER_PID")
  WaitFor 30 SeatHas 3 || Fail "the seat did not get its keyboard and mouse"
  Pointer move 0 0
}

# Sends one command to the mouse ("move X Y", "press", "release") and waits until sway has taken it.
Pointer() {
  local reply
  echo "$*" >&"${POINTER[1]}"
  read -r -t 30 reply <&"${POINTER[0]}" || Fail "the mouse did not answer $*"
  [ "$reply" = ok ] || Fail "the mouse refused $*: $reply"
}

# Types through the virtual keyboard: wtype's arguments, for instance -M shift -k Tab -m shift -s 100.
Keys() { wtype "$@" || Fail "could not type $*"; }

# Prints "x y width height focused" of the window titled exactly $1; fails when there is none.
View() {
  swaymsg -t get_tree | jq -er --arg title "$1" \
    'first(.. | objects | select(.app_id? != null and .name == $title)) |
     "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.focused)"'
}

IsFocused() { [ "$(View "$1" 2>/dev/null | cut -d' ' -f5)" = true ]; }
# Prints "x y" of the window titled $1.
Position() { View "$1" | cut -d' ' -f1,2; }
IsAt() { [ "$(Position "$1")" = "$2 $3" ]; }

# Waits up to $2 seconds for the window titled $1 to show with the focus, then prints its place.
FocusedView() {
  WaitFor "$2" IsFocused "$1" || return 1
  View "$1"
}

# Saves what the desktop shows in the rectangle x y width height ($2..$5) as $1.
Screenshot() { grim -g "$2,$3 ${4}x$5" "$1" || Fail "no screenshot $1"; }

# Prints the colour of pixel ($2, $3) of the picture $1 as six hexadecimal digits.
PixelOf() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# Prints how many pixels of the picture $1 have the colour $2 (six hexadecimal digits).
ColourCount() {
  convert "$1" -format %c histogram:info:- | awk -v want="#$2" 'toupper($0) ~ toupper(want) {n += $1} END {print n + 0}'
}
