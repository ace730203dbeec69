#!/usr/bin/env bash
# The program's windows under a learner's window manager, started again and again: the main window's
# frame in the middle of the screen and the question drawn in its panel, inside the window, at every
# start; the about box centred by its frame, offering neither minimise nor maximise; and, at the last
# start, the shield-shaped name dialog, centred, frameless, modal to the main window, dragged alone
# by its picture and taking the name typed.
# Arguments: the program, the artifacts folder, the window manager (openbox, kwin, xfwm4 or mutter),
# the screen's size, the number of starts.

# kwin, xfwm4 and mutter talk to the desktop over a session bus: one of the test's own, which ends
# with it.
if [ -z "${ET_WINDOW_MANAGER_SESSION:-}" ]; then
  exec env ET_WINDOW_MANAGER_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

NAME="$3-$4"
TEST_NAME="window-manager-$NAME"
source "$(dirname "$0")/desktop.sh"
SCREEN=$4
STARTS=$5
StartDesktop "$3" "$SCREEN"

# Pixels the middle of a frame may lie from the middle of the screen: half a pixel either way for
# an odd size, and one for rounding.
SLACK=2
# The question panel's width, where the question line starts in it, and the line's band of the
# window (the panel stands 52 pixels down, the line 1 pixel into it, 16 high).
PANEL_WIDTH=465
QUESTION_LEFT=1
QUESTION_BAND=1000x16+0+53

# Prints the frame window $1 has been given: "left right top bottom", nothing until it has one.
# KWin gives a window without a frame none at all; openbox and xfwm4 a frame of nothing.
FrameOf() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' | tr -d ','; }
FrameGiven() { [ -n "$(FrameOf "$1")" ]; }
# Whether the window manager has taken window $1 in: it then sets the window's state.
Managed() { xprop -id "$1" WM_STATE | grep -q 'window state'; }

# Prints "x y width height" of window $1's own area on the screen.
InnerOf() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# Waits until window $1 is what $2 asks (FrameGiven, or for a window without a frame Managed) and
# nothing is left moving it: the program has answered the frame (and sent any move), the window
# manager has carried the move out, and the program has taken in where the window went.
Settled() {
  WaitFor "$PATIENCE" "$2" "$1" || Fail "window $1 is not $2"
  Settle "$1"
  WindowManagerSettle
  Settle "$1"
}

# Fails unless window $1's frame, border and caption bar included, lies in the middle of the screen;
# $2 names the window in the message.
ExpectCentred() {
  local left=0 right=0 top=0 bottom=0 x y width height
  FrameGiven "$1" && read -r left right top bottom <<<"$(FrameOf "$1")"
  read -r x y width height <<<"$(InnerOf "$1")"
  local across=$((2 * (x - left) + width + left + right - SCREEN_WIDTH))
  local down=$((2 * (y - top) + height + top + bottom - SCREEN_HEIGHT))
  # Twice the distance of the two middles, in whole pixels.
  [ "${across#-}" -le $((2 * SLACK)) ] && [ "${down#-}" -le $((2 * SLACK)) ] ||
    Fail "$2 is not centred: ${width}x$height at $x,$y in a frame of $left,$right,$top,$bottom on $SCREEN"
}

# Prints the left edge, in window $1's own pixels, of the question line's dark red text in screenshot
# $2; nothing when no such text is drawn in the window.
QuestionLeft() {
  # Only the question is drawn in the form's dark red (128, 0, 0) along its line; the text's edges are
  # smoothed into the panel's grey, so a little more or less red counts too. Whatever else is white
  # goes black first.
  local box
  box=$(convert "$2" -alpha off -crop "${QUESTION_BAND}" +repage -fuzz 0 -fill black -opaque white \
    -fuzz 12% -fill white -opaque 'rgb(128,0,0)' -fuzz 0 -fill black +opaque white -format '%@' info: 2>/dev/null)
  [[ $box =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+[0-9]+$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] && echo "${BASH_REMATCH[2]}"
}

# Fails unless the question panel stands where the window's outer width puts it, and the question
# line is drawn there, inside the window.
ExpectQuestionShown() {
  local left right top bottom x y width height
  read -r left right top bottom <<<"$(FrameOf "$1")"
  read -r x y width height <<<"$(InnerOf "$1")"
  local drawn expected=$(((width + left + right - PANEL_WIDTH) / 2 + QUESTION_LEFT))
  drawn=$(QuestionLeft "$1" "$2") || true
  [ -n "$drawn" ] || Fail "start $3: no question drawn in the main window (see $2)"
  [ "$drawn" -ge "$expected" ] && [ "$drawn" -le $((expected + 3)) ] ||
    Fail "start $3: the question starts at $drawn, not at $expected (see $2)"
}

# Fails when window $1 asks the window manager for a button or an action that a window of fixed size
# has no use for, or the window manager lets it be maximised. Qt asks through the Motif hints: their
# functions and decorations must name neither minimise nor maximise (nor all, which would include
# them). The buttons drawn follow the decorations; KWin draws a minimise button on every dialog all
# the same, by a rule of its own (a modal dialog minimises with its main window), and openbox keeps
# minimising in its window menu.
ExpectFixedDialog() {
  local hints
  read -r -a hints <<<"$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' | tr -d ',')"
  [ "${#hints[@]}" -ge 3 ] || Fail "$2 has no Motif hints"
  # Functions: all 1, minimise 8, maximise 16; decorations: all 1, minimise 32, maximise 64.
  [ $((hints[0] & 3)) = 3 ] && [ $((hints[1] & 25)) = 0 ] && [ $((hints[2] & 97)) = 0 ] ||
    Fail "$2 asks for minimise or maximise: Motif hints ${hints[*]}"
  local allowed
  allowed=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  ! grep -q MAXIMIZE <<<"$allowed" || Fail "$WINDOW_MANAGER lets $2 be maximised: $allowed"
}

SCREEN_WIDTH=${SCREEN%x*}
SCREEN_HEIGHT=${SCREEN#*x}
for start in $(seq "$STARTS"); do
  StartProgram
  main=$(FindWindow "Element Tarvin") || Fail "start $start: the main window did not appear"
  Settled "$main" FrameGiven
  ExpectCentred "$main" "start $start: the main window"
  shot="$ARTIFACTS/$NAME-main-$start.png"
  Screenshot "$main" "$NAME-main-$start"
  ExpectQuestionShown "$main" "$shot" "$start"

  # The information button, in the window's own coordinates.
  Activate "$main"
  ClickAt "$main" 361 294
  about=$(FindWindow "About...") || Fail "start $start: the information button opened no about box"
  Settled "$about" FrameGiven
  ExpectCentred "$about" "start $start: the about box"
  ExpectFixedDialog "$about" "the about box"
  [ "$start" -gt 1 ] || import -window root "$ARTIFACTS/$NAME-about-box.png"
  Activate "$about"
  Keys Escape
  WaitFor "$PATIENCE" Vanished "About..." || Fail "start $start: Escape did not close the about box"

  Activate "$main"
  if [ "$start" -lt "$STARTS" ]; then
    Keys alt+F4
    AnswerWarning Return "start $start: the main window did not take the close request"
    WaitForExit || Fail "start $start: the program did not end cleanly"
    continue
  fi
  # The last run stores a result, which asks the learner's name.
  ChooseTextBoxFromNext
  AnswerTextBox 10
  Keys alt+F4
  AnswerWarning Return "no confirmation after ten answers"
  name=$(FindWindow "Add your name") || Fail "no name asked after ten answers"
  Settled "$name" Managed
  [[ "$(FrameOf "$name")" =~ ^(0 0 0 0)?$ ]] || Fail "the name dialog has a frame: $(FrameOf "$name")"
  ExpectCentred "$name" "the name dialog"
  xwininfo -shape -id "$name" | grep -q "Window shape extents:  175x187+11+4" ||
    Fail "the name dialog is not the shield: $(xwininfo -shape -id "$name" | grep -i shape)"
  # Modal to the main window, and kept above it.
  xprop -id "$name" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")" ||
    Fail "the name dialog stands for no main window: $(xprop -id "$name" WM_TRANSIENT_FOR)"
  state=$(xprop -id "$name" _NET_WM_STATE)
  grep -q _NET_WM_STATE_MODAL <<<"$state" || Fail "the name dialog is not modal: $state"
  grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state" || Fail "the name dialog stands on the taskbar: $state"
  import -window root "$ARTIFACTS/$NAME-name-dialog.png"
  # A drag on its picture moves the dialog alone; a window manager that attached the dialog to the
  # main window would move both.
  main_before=$(PlaceOf "$main")
  DragNameDialog "$name"
  [ "$(PlaceOf "$main")" = "$main_before" ] || Fail "the drag moved the main window too, to $(PlaceOf "$main")"
  Activate "$name"
  xdotool type --delay 20 "Ada Lovelace"
  Keys Return
  WaitForExit || Fail "the program did not end cleanly after the name"
  [ "$(ResultRecord "$APP_DIR/results.dat" 0)" = "Ada Lovelace|0|10" ] ||
    Fail "record $(ResultRecord "$APP_DIR/results.dat" 0)"
done
echo "window manager $NAME: ok"
