#!/usr/bin/env bash
# The built program under a real screen reader, as a blind learner drills by ear: Debian's Orca,
# speaking through speech-dispatcher and espeak-ng into ALSA's null device, on a private session bus
# with the accessibility bus on it, the program under Xvfb with openbox, and every move made with the
# keyboard through xdotool. What is checked is what Orca says: each SPEECH OUTPUT line of its debug
# log, waited for line by line. The question in each way of asking, a wrong and a right verdict with
# the score, the spelled symbols, the closed list explored without answering, Orca's own keys on the
# open list picking nothing, the results' row and a sort, the about box's title.
# Arguments: the program, the artifacts folder, the element table's source.
set -euo pipefail

# Orca refuses to start while any other process of its user is called orca, anywhere on the machine
# (it asks pgrep -u for its own uid; no session bus or runtime folder of the test's own hides another
# Orca from it). As root, as CI runs, the test runs itself again as an account of its own, made for
# this run and removed when it ends, so that it meets no other Orca, whatever else runs, and no other
# run meets this one. That account reads copies of the scripts, the program, the element table and
# x-round-trip (hand-over.sh), since the checkout may lie under a folder only root may enter.
if [ "$(id -u)" -eq 0 ]; then
  source "$(dirname "$0")/../hand-over.sh"
  source "$(dirname "$0")/wait-for.sh"
  READER=et-reader-$$
  # Removes the account $1 once none of its processes is left: those the run's session bus started
  # may outlive the run, and userdel refuses an account still in use.
  RemoveReader() {
    local uid
    uid=$(id -u "$1" 2>/dev/null) || return 0
    pkill -KILL -u "$uid" || true
    WaitFor 60 eval "! pgrep -u $uid >/dev/null" || { echo "FAIL: processes of $1 stayed" >&2; return 1; }
    # The folders of a run that was killed, which had no time to remove them.
    find /tmp -maxdepth 1 -name 'element-tarvin-*' -uid "$uid" -exec rm -rf {} +
    userdel "$1" || { echo "FAIL: cannot remove the account $1" >&2; return 1; }
  }
  # Accounts of earlier runs killed outright, whose process is gone.
  for stale in $(getent passwd | sed -n 's/^et-reader-\([0-9][0-9]*\):.*/\1/p'); do
    kill -0 "$stale" 2>/dev/null || RemoveReader "et-reader-$stale" || true
  done
  reachable=$(HandOverFolder orca)
  trap 'status=$?; RemoveReader "$READER" || status=1; rm -rf "$reachable"; exit "$status"' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  useradd --system --no-create-home --home-dir /nonexistent --gid nogroup --shell /usr/sbin/nologin "$READER" ||
    { echo "FAIL: cannot make the account $READER" >&2; exit 1; }
  mkdir -m 755 "$reachable/e2e"
  mkdir -m 777 "$reachable/artifacts"
  HandOver "$reachable/e2e" "$(dirname "$0")"/*.sh "$(dirname "$0")"/*.py
  HandOver "$reachable" "$1" "$3" "${ET_ROUND_TRIP:?the path of x-round-trip}"
  HandOverSuppressions "$reachable"
  status=0
  setpriv --reuid="$READER" --regid=nogroup --clear-groups -- env HOME=/nonexistent \
    ET_ROUND_TRIP="$reachable/$(basename "$ET_ROUND_TRIP")" bash "$reachable/e2e/orca.sh" \
    "$reachable/$(basename "$1")" "$reachable/artifacts" "$reachable/$(basename "$3")" || status=$?
  mkdir -p "$2"
  cp -r "$reachable/artifacts/." "$2/" 2>/dev/null || true
  exit "$status"
fi

if pgrep -u "$(id -u)" -x orca >/dev/null; then
  echo "FAIL: Orca already runs for $(id -un); it allows one copy for each user" >&2
  exit 1
fi

# Everything runs on a session bus of its own, which ends with the test.
if [ -z "${ET_ORCA_SESSION:-}" ]; then
  exec env ET_ORCA_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/accessibility-bus.sh"
ELEMENT_SOURCE=$3
LOG=$WORK/orca.log

# The symbol of each name and the name of each symbol, from the element table's source.
declare -A SYMBOL_OF NAME_OF
while read -r name symbol; do
  SYMBOL_OF[$name]=$symbol
  NAME_OF[$symbol]=$name
done < <(grep -o '{"[A-Za-z]*", "[A-Za-z]*"}' "$ELEMENT_SOURCE" | tr -d '{}",')
[ "${#SYMBOL_OF[@]}" -eq 33 ] || Fail "the element table has ${#SYMBOL_OF[@]} elements, not 33"

# A symbol as the program has a reader say it: "capital H, e".
Spelled() {
  local letter spelled=""
  for ((i = 0; i < ${#1}; i++)); do
    letter=${1:i:1}
    [ -z "$spelled" ] || spelled+=", "
    [[ "$letter" =~ [A-Z] ]] && spelled+="capital "
    spelled+=$letter
  done
  echo "$spelled"
}

# What Orca said, as its log has it: "SPEECH OUTPUT: 'text'", then maybe the voice and its settings.
# Whole lines only. script copies what Orca writes as it comes, and while Orca floods its terminal
# with its debug output on a busy machine, a line may come in pieces: the last line of the log may be
# an utterance that Orca is still writing, "Select the symbol of the element: Sod", which a wait for
# an utterance starting with the question would take for the question. The terminal ends each line
# with a carriage return and a newline, so a line is whole once its carriage return is there.
Speech() {
  grep -a "SPEECH OUTPUT: '.*"$'\r$' "$LOG" | sed -E "s/\r$//; s/^.*SPEECH OUTPUT: '//; s/'( voice=[^ {]*)? *(\{.*)?$//"
}
# The point from which the next checks listen.
Mark() { MARK=$(Speech | wc -l); }
SpokenSinceMark() { Speech | tail -n +"$((MARK + 1))"; }
SaidSinceMark() { SpokenSinceMark | grep -qxF -- "$1"; }
# Waits for Orca to say exactly $1 (a whole utterance) since the mark.
Hear() {
  WaitFor "$PATIENCE" SaidSinceMark "$1" && return 0
  echo "--- Orca said since the mark:" >&2
  SpokenSinceMark | tail -n 30 >&2
  Fail "Orca did not say \"$1\""
}
# Whether Orca said something that starts with $1 since the mark.
SaidStartingSinceMark() { SpokenSinceMark | awk -v start="$1" 'index($0, start) == 1 { found = 1 } END { exit !found }'; }
# Waits for an utterance that starts with $1, and prints the rest of the last such.
HearStarting() {
  WaitFor "$PATIENCE" SaidStartingSinceMark "$1" || Fail "Orca said nothing starting \"$1\""
  SpokenSinceMark | awk -v start="$1" 'index($0, start) == 1 { rest = substr($0, length(start) + 1) } END { print rest }'
}
# Waits for an utterance that matches the extended regular expression $1 whole.
HearLike() {
  WaitFor "$PATIENCE" eval "SpokenSinceMark | grep -qxE -- '$1'" && return 0
  SpokenSinceMark | tail -n 30 >&2
  Fail "Orca said nothing like \"$1\""
}
NotHeard() {
  if SpokenSinceMark | grep -qF -- "$1"; then
    SpokenSinceMark | tail -n 30 >&2
    Fail "Orca said \"$1\""
  fi
}
# The element a question is about, from Orca's line "Select the symbol of the element: Argon.".
AskedAbout() {
  local rest
  rest=$(HearStarting "$1")
  echo "${rest%.}"
}
# The symbol spelled as $1 ("capital H, e"), or nothing.
SymbolSpelledAs() {
  local symbol
  for symbol in "${!NAME_OF[@]}"; do
    if [ "$(Spelled "$symbol")" = "$1" ]; then
      echo "$symbol"
    fi
  done
}
# How many releases of the keys named (as xdotool names them) Orca has dealt with: its log has a
# block for each key event it is given, naming the key, and a line once it has dealt with the event.
ReleasesDealtWith() {
  awk -v keys=" $* " '
    match($0, /keyval_name=\([^)]*\)/) { key = substr($0, RSTART + 13, RLENGTH - 14) }
    index($0, "^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT") == 1 && index(keys, " " key " ") { dealt++ }
    END { print dealt + 0 }' "$LOG"
}
ReleasesReach() { [ "$(ReleasesDealtWith "${@:2}")" -ge "$1" ]; }
# Orca's own commands: OrcaKeys DELAY CHORD... types xdotool's key chords and waits until Orca has
# dealt with the release of every key in them. Qt's bridge holds each key until Orca says whether it
# keeps it; when an answer is late (a tenth of a second, on a busy machine), the bridge hands on
# every key it holds, and the answers still to come then go to the keys that come next. Orca speaks
# a command before it deals with the releases, so a key sent once the command is heard could take
# the answer for a release that Orca keeps, and be dropped (Up, after the status bar was read, never
# reached the list). Once Orca has dealt with the releases and the registry, which passes Orca's
# answers on in turn, has answered too, no answer is left to come.
OrcaKeys() {
  local delay=$1 keys before
  shift
  read -r -a keys <<<"${*//+/ }"
  before=$(ReleasesDealtWith "${keys[@]}")
  xdotool key --delay "$delay" "$@"
  WaitFor "$PATIENCE" ReleasesReach "$((before + ${#keys[@]}))" "${keys[@]}" || Fail "Orca did not deal with $*"
  RegistryAnswers >/dev/null || Fail "the accessibility registry did not answer"
}
KeepSpeech() { Speech >"$ARTIFACTS/orca-speech.txt" 2>/dev/null || true; }
trap 'KeepSpeech; Cleanup' EXIT

StartAccessibilityBus
StartDesktop

# Without a sound server the default audio output fails, and Orca then waits on it, holding every
# key: speech goes to ALSA's null device. A speech server of the test's own, ended with it.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR/speech-dispatcher"
{
  cat /etc/speech-dispatcher/speechd.conf
  echo 'AudioOutputMethod "alsa"'
  echo 'AudioALSADevice "null"'
  echo 'DefaultModule espeak-ng'
} >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
  --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" >"$WORK/speechd.log" 2>&1 &
PIDS+=($!)
WaitFor "$PATIENCE" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || Fail "speech-dispatcher did not start"

# Orca writes its debug log through a buffer; on a terminal it writes each line as it comes, so it
# runs on one, script's, which copies every line to the log at once.
mkdir "$WORK/orca-prefs"
script -qfec "exec orca -u '$WORK/orca-prefs' --debug-file=/dev/stdout" "$LOG" >/dev/null 2>&1 &
PIDS+=($!)
SCRIPT_PID=$!
# Orca itself, which script runs as its child: the test ends only once it has gone, since the next
# one may start no other Orca before.
OrcaPid() { pgrep -P "$SCRIPT_PID" -x orca; }
WaitFor "$PATIENCE" OrcaPid || Fail "Orca did not start"
ORCA_PID=$(OrcaPid)
OrcaGone() { ! kill -0 "$ORCA_PID" 2>/dev/null; }
EndOrca() {
  kill "$ORCA_PID" 2>/dev/null || true
  WaitFor "$PATIENCE" OrcaGone || kill -KILL "$ORCA_PID" 2>/dev/null || true
}
trap 'KeepSpeech; EndOrca; Cleanup' EXIT
MARK=0
Hear "Screen reader on."

# Two stored results, for the results view.
python3 "$(dirname "$0")/results-file.py" "$APP_DIR/results.dat" 'Bob|3|10|45000.5' 'Ada|4|10|45001.5'

# The question at start, after the window and the focus; a symbols test asked by drop-down list.
Mark
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
StartProgram
main=$(FindWindow "Element Tarvin") || Fail "the main window did not appear"
Activate "$main"
Hear "Next Question push button."
# The keys of the two small buttons, which take no focus, said on Next.
Hear "Next Question. Alt+R shows the results, Alt+I tells about the program."
element=$(AskedAbout "Select the symbol of the element: ")
[ -n "${SYMBOL_OF[$element]:-}" ] || Fail "no element \"$element\" was asked"

# Enter on Next: a new question, the focus staying on Next.
Mark
Keys Return
element=$(AskedAbout "Select the symbol of the element: ")
symbol=${SYMBOL_OF[$element]}
Screenshot "$main" orca-question

# The closed list explored: Down shows its first item, spelled, and answers nothing.
Mark
Keys shift+Tab
Hear "Select the symbol of the element: $element combo box."
Mark
Keys Down
Hear "$(Spelled Ag)."
# The open list: each item spelled; Orca's "where am I" (the keypad's Enter) and its status bar
# command (Insert and the keypad's Enter, twice) say where the learner is and pick nothing.
Mark
Keys alt+Down
Hear "List with 33 items."
Mark
Keys Down
Hear "$(Spelled Al)."
Mark
OrcaKeys 20 KP_Enter
Hear "list item."
Hear "$(Spelled Al)."
Mark
Keys Down
Hear "$(Spelled Ar)."
# Pressed twice within half a second, Insert and the keypad's Enter read the status bar, the score
# once; on a busy machine they may come as two presses, each saying the title. Either way the list
# stays open and nothing is picked.
Mark
OrcaKeys 100 KP_Insert+KP_Enter KP_Insert+KP_Enter
StatusOrTitle() { SaidSinceMark "None attempted statusbar." || [ "$(SpokenSinceMark | grep -cx "Element Tarvin")" -ge 2 ]; }
WaitFor "$PATIENCE" StatusOrTitle || Fail "Orca read neither the status bar nor the title"
if SaidSinceMark "None attempted statusbar."; then
  [ "$(SpokenSinceMark | grep -c "None attempted")" -eq 1 ] || Fail "the score was read more than once"
fi
Mark
Keys Up
Hear "$(Spelled Al)."
NotHeard "Next Question push button"
# Escape closes the list; the learner picks a wrong symbol with Home or End and Enter.
wrong=Ag
to=Home
if [ "$symbol" = Ag ]; then wrong=Zn to=End; fi
Keys Escape
Mark
Keys "$to"
Hear "$(Spelled "$wrong")."
Mark
Keys Return
Hear "Next Question push button."
# The first answer counted: nothing of the reader's picked before.
Hear "Wrong. The answer is $(Spelled "$symbol"). 0 of 1, 0%"

# Multichoice: the question said as the question type changes, the choices spelled, the right one
# pressed with Space.
Mark
Keys shift+Tab
Hear "Drop Down."
Mark
Keys Right
element=$(AskedAbout "Click the symbol of the element: ")
symbol=${SYMBOL_OF[$element]}
Mark
Keys Tab
Hear "Click the symbol of the element: $element panel."
# Tab goes on from choice to choice, each said as it takes the focus, up to the right one.
for _ in 1 2 3 4 5; do
  WaitFor "$PATIENCE" eval 'SpokenSinceMark | grep -q " check box not checked\.$"' || Fail "Tab reached no choice"
  SaidSinceMark "$(Spelled "$symbol") check box not checked." && break
  Mark
  Keys Tab
done
Hear "$(Spelled "$symbol") check box not checked."
Mark
Keys space
Hear "You got it Right! The answer is $(Spelled "$symbol"). 1 of 2, 50%"

# The Names test: the symbol in the question spelled; the text box read by the question as it takes
# the focus, and the name typed.
Mark
Keys shift+Tab shift+Tab
Hear "Symbols."
Mark
Keys Left
[ -n "$(SymbolSpelledAs "$(AskedAbout "Click the name of the element: ")")" ] || Fail "no spelled symbol was asked"
Mark
Keys Tab
Hear "Multichoice."
Mark
Keys Left Left
rest=$(HearStarting "Type in the name of the element and Press Enter: ")
symbol=$(SymbolSpelledAs "${rest% text.}")
name=${NAME_OF[$symbol]:-}
[ -n "$name" ] || Fail "no symbol was heard in the text box's question: $rest"
Mark
xdotool type --delay 40 "$name"
Keys Return
Hear "You got it Right! The answer is $name. 2 of 3, 67%"

# The results: the current row said as the list opens, a sort saying what it did, the row's menu
# without the window announced anew.
Mark
Keys alt+r
HearLike "Date [^,]+, Name Bob, Correct 3, Attempted 10, % 30[.,]00\."
Mark
Keys Right
Hear "Bob."
Mark
Keys space
Hear "sorted by Name, A to Z."
Mark
Keys Menu
Hear "Progress of Bob."
Hear "(Ctrl+P)"
# Orca takes events in turn: by the time it says the next item, it has dealt with all the menu's
# opening brought, and the window was not announced anew.
Keys Down
Hear "Elements of Bob."
Hear "(Ctrl+E)"
NotHeard "Element Tarvin frame."
# Enter opens the learner's elements: the window, the most missed once, the table and the element
# with the focus. A choice's key is said chosen as the focus comes to it.
Mark
Keys Return
Hear "Elements of Bob frame."
Hear "Periodic table of the drilled elements."
Hear "Hydrogen, capital H: not asked yet."
[ "$(SpokenSinceMark | grep -cxF "No answers stored yet.")" = 1 ] || Fail "the most missed were said other than once"
Mark
Keys alt+s
HearLike "Symbols.*"
NotHeard "not selected"
# Closed, the window gives the focus back to the results list; Orca says so before the next key.
Mark
Keys Escape
Hear "Element Tarvin frame."
Keys alt+r

# The about box says its title and version as it opens.
Mark
Keys alt+i
Hear "Element Tarvin, version 1.0."
Hear "OK push button."
Mark
Keys Escape
Hear "Next Question push button."

# Quitting early asks first; Enter says yes.
Keys alt+F4
AnswerWarning Return "no question before quitting"
WaitForExit || Fail "the program did not end cleanly"
echo "orca: ok"
