#!/usr/bin/env bash
# A copy of the program in a folder reached through a FUSE mount (bindfs, whose locks stay with the
# mount, as sshfs's and smbnetfs's do): at its first start the program says once, in a box, that the
# folder's locks may not reach other computers; the folder's options file notes it told, and the
# next start says nothing. Needs root for the mount (status 77 otherwise, with the reason).
source "$(dirname "$0")/desktop.sh"
if [ "$(id -u)" != 0 ] || [ ! -c /dev/fuse ] || ! command -v bindfs >/dev/null; then
  echo "skipped: a FUSE mount needs root, /dev/fuse and bindfs"
  exit 77
fi
mounted=$WORK/mounted
mkdir "$mounted"
bindfs "$APP_DIR" "$mounted" || Fail "bindfs could not mount the folder"
# The program ends before the mount goes, and the mount before the folder.
Unmount() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  fusermount -u "$mounted" 2>/dev/null || umount "$mounted" 2>/dev/null || true
  Cleanup
}
trap Unmount EXIT
StartDesktop

# The windows titled as the program: the main window, and the box over it when there is one.
ProgramWindows() { xdotool search --onlyvisible --name '^Element Tarvin$' 2>/dev/null | wc -l; }
TwoWindows() { [ "$(ProgramWindows)" = 2 ]; }
# Of those, the box (a dialog to the window manager) or the main window.
IsDialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG'; }
ProgramWindow() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Element Tarvin$' 2>/dev/null); do
    if { [ "$1" = box ] && IsDialog "$id"; } || { [ "$1" = main ] && ! IsDialog "$id"; }; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

for start in first second; do
  (cd "$mounted" && exec ./element-tarvin) >"$WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
  WaitFor "$PATIENCE" ProgramWindow main || Fail "the main window did not appear ($start start)"
  main=$(ProgramWindow main)
  if [ "$start" = first ]; then
    WaitFor "$PATIENCE" TwoWindows || Fail "no box told of the folder's locks"
    box=$(ProgramWindow box) || Fail "the second window is no box"
    Screenshot "$box" network-folder-box
    Activate "$box"
    Keys Return
    WaitFor "$PATIENCE" eval '[ "$(ProgramWindows)" = 1 ]' || Fail "the box stayed after Enter"
  fi
  Activate "$main"
  Keys alt+F4
  FindWindow "Warning" >/dev/null || Fail "no confirmation before quitting ($start start)"
  # A box due at the start comes before the confirmation: by now, none is left to come.
  [ "$(ProgramWindows)" = 1 ] || Fail "a box at the $start start"
  AnswerWarning Return "the confirmation went ($start start)"
  WaitForExit || Fail "the program did not end cleanly ($start start)"
  tr -d '\r' <"$APP_DIR/tarvin.ini" | grep -A1 -x '\[School\]' | grep -qx 'Folder Warning Shown=1' ||
    Fail "the options file notes nothing: $(cat -A "$APP_DIR/tarvin.ini")"
done
echo "network folder: ok"
