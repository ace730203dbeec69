# shellcheck shell=bash
# Two learner accounts and the class group they share, made for one test and removed when it ends,
# whatever way it ends; and the built program run as either learner. Source it after desktop.sh.
#
# The accounts need root. Run as anyone else the test skips, with the reason (status 77); run as
# root, as CI runs, it must make them, and fails when it cannot. Their names carry the test's process
# id, so that runs side by side never share one; accounts left by a run that was killed outright, whose
# process is gone, are removed by the next.

SKIPPED=77
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: real learner accounts need root (useradd); CI runs as root and runs this test"
  exit "$SKIPPED"
fi

LEARNER_A=et-learner-a-$$
LEARNER_B=et-learner-b-$$
CLASS=et-class-$$

# Removes the accounts of the run with process id $1; fails, saying why, when one stays.
RemoveAccounts() {
  local id=$1 name removed=0
  for name in "et-learner-a-$id" "et-learner-b-$id"; do
    if getent passwd "$name" >/dev/null && ! userdel "$name"; then
      removed=1
    fi
  done
  if getent group "et-class-$id" >/dev/null && ! groupdel "et-class-$id"; then
    removed=1
  fi
  return "$removed"
}

# Accounts of earlier runs whose process is gone.
for stale in $(getent group | sed -n 's/^et-class-\([0-9][0-9]*\):.*/\1/p'); do
  kill -0 "$stale" 2>/dev/null || RemoveAccounts "$stale" || true
done

# The programs the learners started go first (Cleanup), then their accounts; a test stopped by a
# signal (a time-out, Ctrl+C) goes the same way.
# An account left behind fails the test.
trap 'status=$?; Cleanup; RemoveAccounts $$ || status=1; exit "$status"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
groupadd "$CLASS" || Fail "cannot make the group $CLASS"
for learner in "$LEARNER_A" "$LEARNER_B"; do
  useradd --no-create-home --gid "$CLASS" --shell /usr/sbin/nologin "$learner" || Fail "cannot make the account $learner"
done
CLASS_GID=$(getent group "$CLASS" | cut -d: -f3)

# The learners must reach the folders the test makes for them, and a sanitizer build's leak
# suppressions (hand-over.sh).
chmod 755 "$WORK"
source "$(dirname "${BASH_SOURCE[0]}")/../hand-over.sh"
HandOverSuppressions "$WORK"
for learner in "$LEARNER_A" "$LEARNER_B"; do
  mkdir -p "$WORK/home-$learner/.config" "$WORK/home-$learner/.cache" "$WORK/runtime-$learner"
  chown -R "$learner:$CLASS" "$WORK/home-$learner" "$WORK/runtime-$learner"
  chmod 700 "$WORK/runtime-$learner"
done

# MakeClassFolder FOLDER MODE: a folder of the class's group with the program in it, as a teacher sets
# one up.
MakeClassFolder() {
  mkdir -p "$1"
  cp "$PROGRAM_SOURCE" "$1/element-tarvin"
  chmod 755 "$1/element-tarvin"
  chgrp "$CLASS" "$1"
  chmod "$2" "$1"
}

# Learner LEARNER UMASK: sets AS_LEARNER to the words that run a command as the learner, in the
# class's group, with the umask given and a home of the learner's own. Each step execs the next, so
# the command runs as the very process started.
Learner() {
  AS_LEARNER=(setpriv --reuid="$1" --regid="$CLASS" --init-groups --
    env HOME="$WORK/home-$1" XDG_CONFIG_HOME="$WORK/home-$1/.config" XDG_CACHE_HOME="$WORK/home-$1/.cache"
    XDG_RUNTIME_DIR="$WORK/runtime-$1" /bin/sh -c 'umask "$0" && exec "$@"' "$2")
}

# AsLearner LEARNER UMASK COMMAND...: runs the command as the learner.
AsLearner() {
  Learner "$1" "$2"
  shift 2
  "${AS_LEARNER[@]}" "$@"
}

# StartProgramAs LEARNER UMASK FOLDER [WRAPPER...]: starts the copy of the program in FOLDER as the
# learner (under the wrapper, such as strace, when given) and sets PROGRAM_PID.
StartProgramAs() {
  Learner "$1" "$2"
  local folder=$3
  shift 3
  (cd "$folder" && exec "$@" "${AS_LEARNER[@]}" ./element-tarvin) >"$WORK/program.log" 2>&1 &
  PROGRAM_PID=$!
  PIDS+=("$PROGRAM_PID")
}

# The main window of the program just started; fails when none comes.
MainWindow() {
  local main
  main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
  Activate "$main"
  echo "$main"
}

# The error box: a second window with the application's title, besides the main window $1.
ErrorBox() { xdotool search --onlyvisible --name "^Element Tarvin\$" 2>/dev/null | grep -vx "$1" | head -n1 | grep .; }

# Waits for the error box beside main window $1 and closes it with Enter; fails with $2 when none
# shows.
DismissErrorBox() {
  local box
  WaitFor "$PATIENCE" ErrorBox "$1" || Fail "$2"
  box=$(ErrorBox "$1")
  Activate "$box"
  Keys Return
  WaitFor "$PATIENCE" WindowGone "$box" || Fail "the error box stayed"
}
WindowGone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# From the main window $1 at the start of the copy in folder $3: ten answers typed into the text box,
# the quit, the confirmation and the name $2. Options saved by an earlier run may have chosen the
# text box already, and then it is one step back from Next.
AnswerTenAndName() {
  if grep -q '^Qn Type=0' "$3/tarvin.ini" 2>/dev/null; then
    Keys shift+Tab
  else
    ChooseTextBoxFromNext
  fi
  AnswerTextBox 10
  QuitAndName "$1" "$2"
}

# The close request after ten answers: the confirmation, then the name $2 in the name dialog.
QuitAndName() {
  local name
  Activate "$1"
  Keys alt+F4
  AnswerWarning Return "no confirmation after ten answers"
  name=$(FindWindow "Add your name") || Fail "no name asked after ten answers"
  Activate "$name"
  xdotool type --delay 20 "$2"
  Keys Return
}

# The close request without answers: the confirmation, and the options saved.
QuitAtOnce() {
  Activate "$1"
  Keys alt+F4
  AnswerWarning Return "no confirmation before quitting"
}

# The owner, group and mode of a file, as "owner:group mode".
OwnerGroupMode() { stat -c '%U:%G %a' "$1"; }
