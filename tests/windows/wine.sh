#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: wine.sh PROGRAM.exe [ARGUMENT]...
# Every test of the Windows build goes through here (it is the build's emulator), in one Wine prefix
# of the user's, kept in the cache as the Windows libraries are: made once, by whichever test comes
# first, while the others wait for it. ET_WINE_PREFIX names another prefix. Wine's own chatter is
# off; the program's output and exit status are passed on.
set -euo pipefail
prefix=${ET_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/element-tarvin/wine-prefix}
wine=${ET_WINE:-/usr/lib/wine/wine64}
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win64
# No .NET or browser engine to offer to install: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -f "$prefix/.made" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/.made" ]; then
      # Without a display Wine makes the prefix all the same, and says so once.
      DISPLAY= "$wine" wineboot --init >/dev/null 2>&1
      "$(dirname "$wine")/wineserver" -w
      touch "$prefix/.made"
    fi
  ) 9>"$prefix.lock"
fi
exec "$wine" "$@"
