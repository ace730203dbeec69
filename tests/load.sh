#!/usr/bin/env bash
# Runs a command while the machine is as busy as a shared CI runner gets: a busy loop on every core
# and four writers that each write 256 MB and flush it to disk, over and over. The end-to-end tests
# once failed only under this load, so it is the load to check them under.
#
#   tests/load.sh ctest --test-dir build -j "$(nproc)"
#   tests/load.sh taskset -c 0,1 ctest --test-dir build -j 2
#
# CORES (default: every core) sets the number of busy loops; LOAD_DIR the folder the writers use.
# The load stops when the command ends, which gives the exit status.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }

scratch=$(mktemp -d "${LOAD_DIR:-/tmp}/element-tarvin-load.XXXXXX")
pids=()
StopLoad() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait "${pids[@]}" 2>/dev/null || true
  rm -rf "$scratch"
}
trap StopLoad EXIT

for _ in $(seq "${CORES:-$(nproc)}"); do
  (while :; do :; done) &
  pids+=($!)
done
for writer in 1 2 3 4; do
  # A writer stopped mid-file stops its dd too, so no write outlives the command.
  (
    trap 'kill "$dd" 2>/dev/null; exit 0' TERM
    while :; do
      dd if=/dev/zero of="$scratch/$writer" bs=1M count=256 conv=fsync status=none &
      dd=$!
      wait "$dd" || true
    done
  ) &
  pids+=($!)
done

"$@"
