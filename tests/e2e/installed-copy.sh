#!/usr/bin/env bash
# A copy installed with cmake --install into a prefix the learner can write, started through a link
# as a launcher in the learner's own bin folder would start it: it keeps its options in the learner's
# data folder, and leaves nothing beside the binary or the link.
build=$3
source "$(dirname "$0")/desktop.sh"

prefix=$WORK/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || Fail "cmake --install failed"
[ -w "$prefix/bin" ] || Fail "the test needs a bin folder the program could write"
mkdir -p "$WORK/home/bin"
ln -s "$prefix/bin/element-tarvin" "$WORK/home/bin/element-tarvin"

StartDesktop
(cd "$WORK/home" && exec env HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" "$WORK/home/bin/element-tarvin") \
  >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")
main=$(FindWindow "Element Tarvin") || Fail "the installed program did not start"
Activate "$main"
Keys alt+F4
AnswerWarning Return "no confirmation before quitting"
WaitForExit || Fail "the installed program did not end cleanly"

[ -f "$WORK/data/element-tarvin/tarvin.ini" ] || Fail "the options are not in the learner's data folder"
[ "$(ls -A "$prefix/bin")" = element-tarvin ] || Fail "beside the binary: $(ls -A "$prefix/bin")"
[ "$(ls -A "$WORK/home/bin")" = element-tarvin ] || Fail "beside the link: $(ls -A "$WORK/home/bin")"
echo "installed copy: ok"
