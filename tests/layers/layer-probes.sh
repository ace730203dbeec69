#!/usr/bin/env bash
# Builds each probe of the layers and passes only when every one fails to build for want of the
# header it reaches for. Arguments: the build folder, then pairs of a probe target and its header.
set -uo pipefail
build=$1
shift
failures=0
while [ $# -ge 2 ]; do
  target=$1 header=$2
  shift 2
  output=$(cmake --build "$build" --target "$target" 2>&1)
  status=$?
  if [ "$status" -eq 0 ]; then
    echo "FAIL: $target built: $header is reachable where it must not be"
    failures=$((failures + 1))
  elif grep -qE "$header(: No such file or directory|' file not found)" <<<"$output"; then
    echo "ok: $target cannot reach $header"
  else
    echo "FAIL: $target failed for another reason than $header:"
    echo "$output" | tail -n 20
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
