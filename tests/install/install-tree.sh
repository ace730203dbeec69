#!/usr/bin/env bash
# cmake --install gives a desktop application: the program, a menu entry and AppStream description
# that their validators accept, the icon in the hicolor theme at several sizes, and a manual page that
# man reads without a warning, which the build also leaves beside the program.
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
manual="$prefix/usr/share/man/man1/element-tarvin.1.gz"
[ -f "$manual" ] || Fail "no manual page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -Tutf8 "$manual" 2>&1 >/dev/null)
[ -z "$warnings" ] || Fail "man warns about the manual page: $warnings"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual" 2>/dev/null | grep -q -- '--version' || Fail "the manual page names no --version"
# A build that was never installed has it beside the program, as scripts/run builds it.
cmp -s "$build/element-tarvin.1" <(gzip -dc "$manual") || Fail "no manual page beside the built program"
echo "install tree: ok"
