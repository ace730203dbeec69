#!/usr/bin/env bash
# What the command-line exports' tests share, sourced with the program's path: a scratch folder
# removed at the end, a copy of the program in a folder of its own ($app), another folder to work
# from ($work/elsewhere), Fail, and `alone`, the command prefix that runs the program with no display
# of any kind and a home of its own, a hang counting as a failure.
set -euo pipefail
program=$1
work=$(mktemp -d "/tmp/element-tarvin-${2:-export}.XXXXXX")
trap 'rm -rf "$work"' EXIT
Fail() {
  echo "FAIL: $*" >&2
  exit 1
}

app=$work/app
mkdir -p "$app" "$work/elsewhere"
cp "$program" "$app/element-tarvin"
alone=(timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_DATA_HOME="$work/data")
