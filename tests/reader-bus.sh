#!/usr/bin/env bash
# Runs a command as under a screen reader: on a private session bus with the accessibility bus on
# it, and Qt's accessibility bridge on in every program it starts (QT_LINUX_ACCESSIBILITY_ALWAYS_ON),
# so that Qt reports its accessible events and QAccessible::isActive() holds, as with Orca running.
#   tests/reader-bus.sh tests/on-display.sh x11 window-tests --gtest_filter='*Heard.*'
set -euo pipefail

if [ -z "${ET_READER_BUS:-}" ]; then
  exec env ET_READER_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

WORK=$(mktemp -d /tmp/element-tarvin-reader-bus.XXXXXX)
PIDS=()
Cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap Cleanup EXIT
Fail() {
  echo "FAIL: $*" >&2
  exit 1
}
source "$(dirname "$0")/e2e/wait-for.sh"
source "$(dirname "$0")/e2e/accessibility-bus.sh"
StartAccessibilityBus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
status=0
bash "$@" || status=$?
exit "$status"
