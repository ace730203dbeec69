#!/usr/bin/env bash
# A stored run is on the disk before the window goes, as the system calls of the real program show
# (strace, the main thread's calls in order): the record written and then flushed (fdatasync), and
# the folder flushed when the results file was new; the options written to a temporary file, flushed,
# renamed over the old file (or to a new name that nothing takes meanwhile), and the folder flushed.
# A learner of a class folder runs it, as in a classroom.
source "$(dirname "$0")/desktop.sh"
source "$(dirname "$0")/learners.sh"
StartDesktop
# The leak checker of a sanitized build cannot run under a tracer; the other tests look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

class=$WORK/class
MakeClassFolder "$class" 2775
# The paths as the trace shows them, for patterns.
folder=$(printf '%s' "$class" | sed 's/[.]/\\./g')
temporary='"\.tarvin\.ini\.[A-Za-z0-9]{12}\.tmp"'

# Runs the learner's copy under strace, one file a thread, through a run of ten answers stored as $1;
# TRACE is the main thread's file, the one that stored the run.
TracedRun() {
  local main
  rm -f "$WORK"/trace.*
  StartProgramAs "$LEARNER_A" 002 "$class" strace -ff -qq -y --seccomp-bpf -o "$WORK/trace" \
    -e trace=write,fsync,fdatasync,rename,renameat,renameat2,linkat
  main=$(MainWindow)
  AnswerTenAndName "$main" "$1" "$class"
  WaitForExit || Fail "the traced run did not end cleanly"
  TRACE=$(grep -l "<$class/results.dat>" "$WORK"/trace.* | head -n1) || Fail "no thread wrote the results file"
  cp "$TRACE" "$ARTIFACTS/syncs-$1.trace"
}

# The number of the first line after line $1 of the trace that matches the pattern $2.
After() {
  local found
  found=$(tail -n "+$(($1 + 1))" "$TRACE" | grep -n -m1 -E "$2" | cut -d: -f1) && echo $(($1 + found))
}

# Fails unless lines matching the patterns come in the trace in their order.
InOrder() {
  local at=0 next pattern
  for pattern in "$@"; do
    next=$(After "$at" "$pattern") || true
    [ -n "$next" ] || Fail "the trace has no call like $pattern after line $at: $(grep -E "<$folder" "$TRACE" | head -n 20)"
    at=$next
  done
}

# The first run makes both files.
TracedRun "Ada"
InOrder "^write\([0-9]+<$folder/results\.dat>, .*, 36\) = 36" "^fdatasync\([0-9]+<$folder/results\.dat>\) = 0" \
  "^fsync\([0-9]+<$folder>\) = 0"
InOrder "^write\([0-9]+<$folder/\.tarvin\.ini\.[A-Za-z0-9]{12}\.tmp>, " \
  "^fsync\([0-9]+<$folder/\.tarvin\.ini\.[A-Za-z0-9]{12}\.tmp>\) = 0" \
  "^renameat2\([0-9]+<$folder>, $temporary, [0-9]+<$folder>, \"tarvin\.ini\", RENAME_NOREPLACE\) = 0" \
  "^fsync\([0-9]+<$folder>\) = 0"
# The record is on the disk before the options are saved, the last step before the window goes.
InOrder "^fdatasync\([0-9]+<$folder/results\.dat>\) = 0" "^write\([0-9]+<$folder/\.tarvin\.ini\."

# The second appends to the one and replaces the other.
TracedRun "Bob"
InOrder "^write\([0-9]+<$folder/results\.dat>, .*, 36\) = 36" "^fdatasync\([0-9]+<$folder/results\.dat>\) = 0"
InOrder "^fsync\([0-9]+<$folder/\.tarvin\.ini\.[A-Za-z0-9]{12}\.tmp>\) = 0" \
  "^renameat2?\([0-9]+<$folder>, $temporary, [0-9]+<$folder>, \"tarvin\.ini\"(, 0)?\) = 0" \
  "^fsync\([0-9]+<$folder>\) = 0"
[ "$(ResultRecord "$class/results.dat" 1)" = "Bob|0|10" ] || Fail "the second record is $(ResultRecord "$class/results.dat" 1)"
echo "syncs: ok"
