#!/usr/bin/env bash
# The program installed into a temporary prefix: the usual layout, a desktop entry and
# AppStream metadata that Debian's validators accept, an icon, the screen tool brelvan-screens
# that writes its pictures, the instructor station brelvan-instructor that sends a call, and an installed program that starts and stays up (offscreen, with
# a data folder of its own, an undecodable sound file in its installed data folder, and no
# sound device).
#   install_test.sh BUILD_DIR APP_ID
# Exit code 77 (skipped) when a validator is missing.
set -uo pipefail
build=${1:?usage: install_test.sh BUILD_DIR APP_ID}
id=${2:?}
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -s "$work/program.log" ] && cat "$work/program.log"
    echo "install: 0 passed, 1 failed"
    exit 1
}
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"

for f in bin/brelvan-sim share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
    share/metainfo/$id.metainfo.xml share/brelvan-sim share/doc/brelvan-sim/copyright; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/brelvan-sim" ] || fail "the program is not executable"
[ -x "$prefix/bin/brelvan-screens" ] || fail "the screen tool brelvan-screens is not installed"
[ -x "$prefix/bin/brelvan-instructor" ] || fail "the instructor station brelvan-instructor is not installed"
# The library of exercises where the installed program looks for it, each exercise with its model
# solution beside it.
exercises="$prefix/share/brelvan-sim/exercises"
for exercise in "$(dirname "$0")"/../../exercise/library/*.toml; do
    [ -f "$exercises/$(basename "$exercise")" ] || fail "the exercise $(basename "$exercise") is not installed"
done
[ "$(find "$exercises" -name '*.toml' | wc -l)" -ge 12 ] || fail "the exercise library is not installed"
for toml in "$exercises"/*.toml; do
    [ -s "${toml%.toml}.keys" ] || fail "$(basename "$toml") is installed without its model solution"
done
other=$(cd "$prefix" && find . -type f | grep -v -e '^./bin/brelvan-sim$' -e '^./bin/brelvan-screens$' \
    -e '^./bin/brelvan-instructor$' -e '^./share/applications/' \
    -e '^./share/icons/' -e '^./share/metainfo/' -e '^./share/brelvan-sim/' -e '^./share/doc/brelvan-sim/')
[ -z "$other" ] || fail "files that are not the program's own: $other"

desktop="$prefix/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
grep -qx "Exec=brelvan-sim" "$desktop" || fail "Exec is not the program without arguments"
grep -qx "Icon=$id" "$desktop" || fail "the entry does not name the installed icon"
grep -q '^Categories=.*Education;' "$desktop" || fail "not in the category Education"
grep -q '^Comment=.*Übungs\|^Comment=.*Üben' "$desktop" || fail "no German comment"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli rejects the metadata"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata does not launch the desktop entry"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon is no SVG"

# The installed screen tool makes the pictures of a script, as for course material.
QT_QPA_PLATFORM=offscreen "$prefix/bin/brelvan-screens" --out "$work/shots" -e "KNOB wait 3 MENU" \
    >"$work/screens.log" 2>&1 || fail "the installed brelvan-screens failed: $(cat "$work/screens.log")"
shots=$(find "$work/shots" -name '*.png' -size +0 | wc -l)
[ "$shots" -ge 3 ] || fail "the installed brelvan-screens wrote $shots pictures for three steps"

# The installed instructor station appends one call of 136 bytes to a class's exchange file
# (which the copies make; the instructor only appends).
mkdir -p "$work/ether"
: >"$work/ether/AETER.DAT"
"$prefix/bin/brelvan-instructor" send --ether "$work/ether" --from 002111240 --to 211999990 \
    --call individual --category routine --channel 72 >"$work/instructor.log" 2>&1 ||
    fail "the installed brelvan-instructor failed: $(cat "$work/instructor.log")"
[ "$(stat -c %s "$work/ether/AETER.DAT" 2>/dev/null)" = 136 ] ||
    fail "the installed brelvan-instructor did not append one call"

# The installed program, with an undecodable sound file in its data folder.
echo "no sound" >"$prefix/share/brelvan-sim/alarm.mp3"
mkdir -p "$work/data"
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen PULSE_SERVER="unix:$work/no-sound-server" \
    GST_PLUGIN_SYSTEM_PATH_1_0="" GST_REGISTRY_1_0="$work/registry.bin" \
    "$prefix/bin/brelvan-sim" >"$work/program.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    [ -e "$work/data/Brelvan-Sim/Tesmor.001" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the installed program ended at its start"
    sleep 0.1
done
[ -e "$work/data/Brelvan-Sim/Tesmor.001" ] || fail "the installed program did not take instance 1"
sleep 3  # a few seconds of running: the controller's tick and the reception poll
kill -0 "$pid" 2>/dev/null || fail "the installed program did not stay up"
echo "install: 1 passed, 0 failed"
