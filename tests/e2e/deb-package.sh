#!/usr/bin/env bash
# cpack -G DEB builds a package that a Debian maintainer would accept and that installs and runs: its
# files and dependencies, lintian's verdict, the debug symbols split off into their own package, and
# the program from its read-only installed tree, which keeps its files in the learner's data folder
# and quits cleanly. Runs the program as an ordinary user when the suite runs as root.
build=$3
source "$(dirname "$0")/desktop.sh"

(cd "$WORK" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$WORK/package" >/dev/null) || Fail "cpack failed"
deb=$(ls "$WORK"/package/element-tarvin_*.deb) || Fail "no package"
dbgsym=$(ls "$WORK"/package/element-tarvin-dbgsym_*.ddeb) || Fail "no package of debug symbols"
dpkg-deb -f "$deb" Package | grep -qx element-tarvin || Fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 qt6-qpa-plugins qt6-wayland; do
  grep -q "\b$package\b" <<<"$depends" || Fail "no dependency on $package: $depends"
done
listing=$(dpkg-deb -c "$deb")
for file in ./usr/bin/element-tarvin ./usr/share/applications/element-tarvin.desktop \
  ./usr/share/icons/hicolor/48x48/apps/element-tarvin.png ./usr/share/man/man1/element-tarvin.1.gz \
  ./usr/share/doc/element-tarvin/copyright ./usr/share/doc/element-tarvin/changelog.Debian.gz; do
  grep -q " $file\$" <<<"$listing" || Fail "the package lacks $file"
done

# lintian, as a maintainer runs it: no error and no warning. Its notes (I:) may stay, except that a
# build for learners must have every hardening Debian asks for; a sanitizer build's program is
# instrumented instead, so there lintian judges the packaging alone.
lintian -I "$deb" >"$WORK/lintian.log" 2>&1 || Fail "lintian failed: $(cat "$WORK/lintian.log")"
verdict=$(grep -E '^[EW]: ' "$WORK/lintian.log" || true)
[ -z "$verdict" ] || Fail "lintian: $verdict"
mkdir "$WORK/unpacked"
dpkg-deb -x "$deb" "$WORK/unpacked"
program="$WORK/unpacked/usr/bin/element-tarvin"
if ! readelf -d "$program" | grep -q 'libasan'; then
  unhardened=$(grep -E '^I: .*hardening-' "$WORK/lintian.log" || true)
  [ -z "$unhardened" ] || Fail "lintian: $unhardened"
fi

# The program is stripped, and its symbols are those of the debug package's file for its build id.
file "$program" | grep -q ', stripped' || Fail "the program is not stripped: $(file "$program")"
build_id=$(readelf -n "$program" | sed -n 's/.*Build ID: //p')
[ -n "$build_id" ] || Fail "the program has no build id"
dpkg-deb -c "$dbgsym" | grep -q " ./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug\$" ||
  Fail "no debug symbols for build id $build_id in $(basename "$dbgsym")"

# Unpacked as dpkg would, into a tree the learner cannot write.
root=$WORK/root
# The learner may enter the test folder, as any folder on the way to an installed program.
chmod 755 "$WORK"
dpkg-deb -x "$deb" "$root"
learner_home=$WORK/learner
mkdir -p "$learner_home"
as_learner=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$learner_home"
  as_learner=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
chmod -R a-w "$root"
# A sanitizer build reads its leak suppressions as the learner.
source "$(dirname "$0")/../hand-over.sh"
HandOverSuppressions "$WORK"
StartDesktop
mkdir -m 700 "$learner_home/runtime"
[ ${#as_learner[@]} -eq 0 ] || chown 65534:65534 "$learner_home/runtime"
(cd "$learner_home" && exec "${as_learner[@]}" env HOME="$learner_home" XDG_DATA_HOME="$learner_home/data" \
  XDG_CONFIG_HOME="$learner_home/.config" XDG_CACHE_HOME="$learner_home/.cache" \
  XDG_RUNTIME_DIR="$learner_home/runtime" "$root/usr/bin/element-tarvin") >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")
main=$(FindWindow "Element Tarvin") || Fail "the installed program did not start"
Activate "$main"
Keys alt+F4
AnswerWarning Return "no confirmation"
WaitForExit || Fail "the installed program did not end cleanly"
chmod -R u+w "$root"
[ -f "$learner_home/data/element-tarvin/tarvin.ini" ] || Fail "the options are not in the learner's data folder"
[ ! -e "$root/usr/bin/tarvin.ini" ] || Fail "the options went beside the installed program"
echo "deb package: ok"
