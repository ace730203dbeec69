#!/usr/bin/env bash
# On a Wayland desktop, by keyboard: eleven answers typed into the text box, the close request, Yes,
# and the name dialog as a learner meets it there: the shield alone (not a pixel of its magenta key
# colour shows), deaf to the mouse outside the shield, dragged by its picture through the
# compositor's own move, and the typed name stored with the result. The program says nothing on its
# way: no warning about what Wayland does not allow.
#
# Arguments: the built program, the folder for screenshots, the virtual pointer program, and the
# dialog's picture (whose magenta pixels are the ones that must not show).
source "$(dirname "$0")/wayland.sh"

PROGRAM_SOURCE=$1
ARTIFACTS=$2
VIRTUAL_POINTER=$3
PICTURE=$4
mkdir -p "$ARTIFACTS"
APP_DIR=$WORK/app
mkdir -p "$APP_DIR"
cp "$PROGRAM_SOURCE" "$APP_DIR/element-tarvin"

StartCompositor
StartInput "$VIRTUAL_POINTER"
# The program records every message it exchanges with the compositor, to tell what input it received.
(cd "$APP_DIR" && WAYLAND_DEBUG=client exec ./element-tarvin) >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")

# The messages the program received or sent after line $1 of its record.
Received() { tail -n +$(($1 + 1)) "$WORK/program.log"; }

FocusedView "Element Tarvin" 60 >/dev/null || Fail "the main window did not appear with the focus"
# The main window steps aside, so that the dialogs stand on the bare desktop, whose colour is known.
swaymsg '[title="^Element Tarvin$"] move absolute position 600 500' >/dev/null
WaitFor 30 IsAt "Element Tarvin" 600 500 || Fail "the main window did not step aside"

# Text Box, then eleven wrong symbols, each judged with Enter and followed by Enter on Next.
keys=(-M shift -k Tab -s 100 -k Tab -m shift -s 100 -k Left -s 200)
for _ in $(seq 11); do
  keys+=(-k q -s 100 -k Return -s 150 -k Return -s 150)
done
Keys "${keys[@]}"

# The close request comes after the keys on the program's own connection, so it sees all of them.
swaymsg '[title="^Element Tarvin$"] kill' >/dev/null
FocusedView "Warning" 60 >/dev/null || Fail "no confirmation after eleven answers"
Keys -k Return

read -r x y width height _ < <(FocusedView "Add your name" 60) || Fail "no name asked after eleven answers"
[ "${width}x$height" = 200x200 ] || Fail "the dialog is ${width}x$height"

# Once its picture shows (the navy title band and the grey face), every pixel of the dialog's square
# is the picture's or the desktop's: the desktop shows exactly where the picture has its key colour.
DialogPainted() {
  Screenshot "$WORK/dialog.png" "$x" "$y" 200 200
  [ "$(PixelOf "$WORK/dialog.png" 60 16)" = 000080 ] && [ "$(PixelOf "$WORK/dialog.png" 100 100)" = C0C0C0 ]
}
WaitFor 60 DialogPainted || Fail "the dialog's picture did not show"
cp "$WORK/dialog.png" "$ARTIFACTS/wayland-name-dialog.png"
grim "$ARTIFACTS/wayland-name-dialog-on-desktop.png"
magenta=$(ColourCount "$WORK/dialog.png" FF00FF)
[ "$magenta" -eq 0 ] || Fail "$magenta pixels of the key colour show around the shield"
keyPixels=$(ColourCount "$PICTURE" FF00FF)
desktop=$(ColourCount "$WORK/dialog.png" "$DESKTOP_COLOUR")
[ "$desktop" -eq "$keyPixels" ] || Fail "the desktop shows through $desktop pixels, the key colour is $keyPixels"

# A press outside the shield is not the dialog's: the compositor sends the program no pointer event
# for it. (sway takes such a press for one on the window's own title bar, which could move the
# window, so only the program's record of what it received tells.) The name typed next comes after
# the press on the program's connection: once the program has read those keys, it has read
# everything before them.
mark=$(wc -l <"$WORK/program.log")
Pointer move $((x + 3)) $((y + 3))
Pointer press
Pointer release
Keys -d 40 "Ada Lovelace"
KeysRead() { [ "$(Received "$mark" | grep -cE 'wl_keyboard@[0-9]+\.key\(')" -ge 24 ]; }
WaitFor 60 KeysRead || Fail "the program did not read the name's keys"
! Received "$mark" | grep -E 'wl_pointer@[0-9]+\.(enter|button)\(' || Fail "the dialog took the mouse outside the shield"

# A press on the title band drags the dialog, through the move the program asks of the compositor.
# The compositor moves it once that request comes, so the mouse is nudged to and fro by a pixel
# until the dialog follows; from then on it follows the mouse exactly, until the button comes up.
mark=$(wc -l <"$WORK/program.log")
read -r x y _ < <(View "Add your name")
px=$((x + 60)) py=$((y + 16))
Pointer move "$px" "$py"
Pointer press
Follows() {
  px=$((px + (px % 2 ? 1 : -1)))
  Pointer move "$px" "$py"
  ! IsAt "Add your name" "$x" "$y"
}
WaitFor 60 Follows || Fail "a press on the picture did not drag the dialog"
Received "$mark" | grep -E 'xdg_toplevel@[0-9]+\.move\(' >/dev/null || Fail "the dialog moved without the program asking"
read -r x0 y0 _ < <(View "Add your name")
for step in 1 2 3 4; do
  Pointer move $((px + 15 * step)) $((py + 10 * step))
done
IsAt "Add your name" $((x0 + 60)) $((y0 + 40)) ||
  Fail "the dialog went from $x0 $y0 to $(Position "Add your name") while the mouse moved by 60,40"
Pointer release
Pointer move $((px + 100)) $((py + 100))
IsAt "Add your name" $((x0 + 60)) $((y0 + 40)) || Fail "the dialog still follows the mouse"
grim "$ARTIFACTS/wayland-name-dialog-moved.png"

Keys -k Return
Ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null; }
WaitFor 60 Ended || Fail "the program did not end after the name"
wait "$PROGRAM_PID" || Fail "the program ended with an error"
record=$(/usr/bin/python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
name = data[1:1 + data[0]].decode("cp1252")
print(len(data), name, *struct.unpack_from("<HH", data, 22), sep="|")' "$APP_DIR/results.dat")
[ "$record" = "36|Ada Lovelace|0|11" ] || Fail "the results file holds $record"
! Said | grep . || Fail "the program had something to say"
echo "name dialog on Wayland: ok"
