#!/usr/bin/env bash
# The Debian package: built with CPack from the build tree into a temporary folder, then
# checked with dpkg-deb: its name, section and version, the program's own files only and all
# under /usr (nothing under /usr/local; the program, the screen tool brelvan-screens and the
# instructor station brelvan-instructor), and a declared dependency for every shared library
# any of them needs.
#   package_test.sh BUILD_DIR APP_ID
# Exit code 77 (skipped) when dpkg-shlibdeps is missing.
set -uo pipefail
build=${1:?usage: package_test.sh BUILD_DIR APP_ID}
id=${2:?}
command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "SKIP: dpkg-shlibdeps (dpkg-dev) is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    echo "package: 0 passed, 1 failed"
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/out/brelvan-sim_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no brelvan-sim_*.deb was made"

[ "$(dpkg-deb -f "$deb" Package)" = brelvan-sim ] || fail "the package is not called brelvan-sim"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the package is not in section education"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents"
grep -q '^\./usr/local' "$work/contents" && fail "files under /usr/local: $(grep '^\./usr/local' "$work/contents")"
grep -v '^\./usr/' "$work/contents" | grep -q . && fail "files outside /usr: $(grep -v '^\./usr/' "$work/contents")"
# The shipped exercises, with their model solutions, are the source tree's library.
library=$(cd "$(dirname "$0")/../../exercise/library" && pwd)
(cd "$library" && ls -- *.toml *.keys 2>/dev/null) | sed 's|^|./usr/share/brelvan-sim/exercises/|' |
    sort >"$work/exercises_expected"
grep '^\./usr/share/brelvan-sim/exercises/[^/]' "$work/contents" | sort >"$work/exercises"
diff "$work/exercises_expected" "$work/exercises" >"$work/diff" ||
    fail "the package's exercises differ from the library: $(cat "$work/diff")"
[ -s "$work/exercises" ] || fail "the package holds no exercises"
grep -v '/$' "$work/contents" | grep -v '^\./usr/share/brelvan-sim/exercises/' | sort >"$work/files"
cat >"$work/expected" <<EOT
./usr/bin/brelvan-instructor
./usr/bin/brelvan-screens
./usr/bin/brelvan-sim
./usr/share/applications/$id.desktop
./usr/share/brelvan-sim/LIESMICH.txt
./usr/share/doc/brelvan-sim/copyright
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml
EOT
sort -o "$work/expected" "$work/expected"
diff "$work/expected" "$work/files" >"$work/diff" || fail "the package's files differ: $(cat "$work/diff")"

# Every shared library the program needs belongs to a package that the package depends on.
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package declares no dependencies"
depended=$(echo "$depends" | tr ',|' '\n\n' | awk '{ print $1 }')
dpkg-deb -x "$deb" "$work/root"
for program in brelvan-sim brelvan-screens brelvan-instructor; do
needed=$(objdump -p "$work/root/usr/bin/$program" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "no shared libraries found in $program"
for lib in $needed; do
    path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib { print $NF; exit }')
    [ -n "$path" ] || fail "$lib is not on this system"
    owner=""
    for candidate in "$path" "$(readlink -f "$path")" "${path/#\/usr\/lib/\/lib}" "${path/#\/lib/\/usr\/lib}"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1)
        [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no Debian package holds $lib ($path)"
    grep -qxF "$owner" <<<"$depended" || fail "$lib ($owner) of $program is not a declared dependency: $depends"
done
done
echo "package: 1 passed, 0 failed"
