#!/usr/bin/env bash
# cmake --install gives a desktop application: the program, a menu entry and AppStream description
# that their validators accept, and the icon in the hicolor theme at several sizes.
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/element-tarvin-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
Fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
[ -x "$prefix/usr/bin/element-tarvin" ] || Fail "no program in bin/"
desktop-file-validate "$prefix/usr/share/applications/element-tarvin.desktop" || Fail "the desktop entry is refused"
grep -qx 'Exec=element-tarvin' "$prefix/usr/share/applications/element-tarvin.desktop" || Fail "the entry does not start the program"
appstreamcli validate --no-net "$prefix"/usr/share/metainfo/*.metainfo.xml || Fail "the AppStream description is refused"
for size in 16 32 48 64 128 256; do
  icon="$prefix/usr/share/icons/hicolor/${size}x${size}/apps/element-tarvin.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || Fail "icon $icon"
done
echo "install tree: ok"
