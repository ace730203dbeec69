#!/usr/bin/env bash
# The options saved at the quit in a folder whose file server refuses what a local disk allows, as
# the system calls of the real program are refused under strace: sshfs refuses to remove an access
# list, even one the file never had (EPERM), and Samba to give an open file's name to another
# (EBUSY). The options are saved all the same (the second time rewritten in place, the same file),
# without an error box, and no temporary file is left in the folder.
source "$(dirname "$0")/desktop.sh"
StartDesktop
# The leak checker of a sanitized build cannot run under a tracer; the other tests look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
printf '[Options]\r\nTest Type=0\r\nQn Type=0x2\r\nTarvin=0\r\nFlash Interval=5000\r\n' >"$WORK/seeded.ini"
printf '[Options]\r\nTest Type=0\r\nQn Type=2\r\nTarvin=0\r\nFlash Interval=800\r\nFlash=1\r\n' >"$WORK/expected.ini"
# Each a set of calls and the error they get.
for refusal in fremovexattr:EPERM renameat,renameat2,rename:EBUSY; do
  calls=${refusal%:*}
  cp "$WORK/seeded.ini" "$APP_DIR/tarvin.ini"
  before=$(stat -c %i "$APP_DIR/tarvin.ini")
  (cd "$APP_DIR" && exec strace -f -qq -o /dev/null -e "trace=$calls" -e "inject=$calls:error=${refusal#*:}" ./element-tarvin) \
    >"$WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
  main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear ($refusal)"
  Activate "$main"
  Keys alt+F4
  AnswerWarning Return "no confirmation before quitting ($refusal)"
  # An error box would hold the program open.
  WaitForExit || Fail "the program did not end cleanly ($refusal): $(cat "$WORK/program.log")"
  cmp "$APP_DIR/tarvin.ini" "$WORK/expected.ini" || Fail "the options were not saved ($refusal): $(od -c "$APP_DIR/tarvin.ini")"
  leftovers=$(ls -A "$APP_DIR" | grep '\.tmp$' || true)
  [ -z "$leftovers" ] || Fail "left behind ($refusal): $leftovers"
  if [ "$calls" != fremovexattr ]; then
    [ "$(stat -c %i "$APP_DIR/tarvin.ini")" = "$before" ] || Fail "the refused rename did not fall back to a rewrite"
  fi
done
echo "file server refusals: ok"
