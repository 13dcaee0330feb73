#!/usr/bin/env bash
# End-to-end: the real program on a virtual X server, operated through it with xdotool.
#   e2e_test.sh PROGRAM
# Starts the program with a fresh data folder, presses keys in the controller window and
# reads the display through the screen copy (F12 in the Extras menu, also saved to
# $BRELVAN_SCREEN_COPY_FILE), starts a second and a third copy, closes through the menu and
# checks what was written and what the next start reads back.
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_test.sh PROGRAM}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

# ---- first copy: a start with no data folder, keys, display ----
[ -e "$data" ] && fail "the data folder exists before the first start"
start_copy /EXTRAS
first=$last_pid
wait_until "the first copy's main window" has_window "$first"
[ -f "$data/Tesmor.001" ] || fail "no instance lock file Tesmor.001"
main=$(window_of "$first")
mmsi=$(xdotool getwindowname "$main" | awk '{ print $2 }')

# Into the controller window (a plain part of the panel), then the keys.
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool mousemove --window "$main" 300 290 click 1
shot start
xdotool key --delay 50 Right
shot right
xdotool key --delay 50 Left
shot left
[ "$(png_size "$work/start.png")" = "201x105" ] || fail "the screen copy is $(png_size "$work/start.png")"
cmp -s "$work/start.png" "$work/right.png" && fail "Right did not change the display"
cmp -s "$work/start.png" "$work/left.png" || fail "Left did not bring back the first band page"

echo "ok: keys reach the controller and the display follows"

# ---- a second copy is instance 2, a third is refused ----
start_copy
second=$last_pid
wait_until "the second copy's main window" has_window "$second"
start_copy
third=$last_pid
wait_until "the refusal of the third copy" sh -c \
    "xdotool search --all --pid $third --name '^Brelvan-Sim$' >/dev/null 2>&1"
answer_until_gone "$third" "$(xdotool search --all --pid "$third" --name '^Brelvan-Sim$' | head -n1)"
wait "$third"
code=$?
[ "$code" -eq 1 ] || fail "the third copy ended with code $code"
ls "$data" | grep -q '3' && fail "the third copy wrote files: $(ls "$data")"

echo "ok: the third copy is refused"

close_copy "$second"
[ -f "$data/Kolvra_2.ini" ] || fail "the second copy wrote no Kolvra_2.ini"
close_copy "$first"
[ -f "$data/Kolvra_1.ini" ] || fail "the first copy wrote no Kolvra_1.ini"
for f in DISTR1.RX OTHER1.RX OTHER1.TX; do
    [ "$(stat -c %s "$data/$f")" -eq 7200 ] || fail "$f is not 50 records"
done
tr -d '\r' <"$data/Kolvra_1.ini" | grep -qx "MMSI=$mmsi" || fail "MMSI=$mmsi not stored"
tr -d '\r' <"$data/Kolvra_1.ini" | grep -qx "MAIN_WIDTH=635" || fail "no main window width stored"

# ---- the next start reads it back ----
start_copy
again=$last_pid
wait_until "the restarted copy's main window" has_window "$again"
[ "$(xdotool getwindowname "$(window_of "$again")" | awk '{ print $2 }')" = "$mmsi" ] ||
    fail "the restarted copy does not use the stored MMSI $mmsi"
close_copy "$again"

# ---- the settings dialog: a new MMSI and another version reach the controller at once ----
window_named() {
    xdotool search --all --pid "$1" --name "$2" 2>/dev/null | head -n1
}
start_copy /EXTRAS
settings=$last_pid
wait_until "the copy for the settings" has_window "$settings"
main=$(window_of "$settings")
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool mousemove --window "$main" 300 290 click 1
xdotool key --delay 50 m Return
shot calls_before
xdotool key --delay 50 alt+e
wait_until "the settings dialog" sh -c "[ -n \"\$(xdotool search --all --pid $settings --name '^Einstellungen$' 2>/dev/null)\" ]"
dialog=$(window_named "$settings" '^Einstellungen$')
xdotool windowfocus --sync "$dialog" 2>/dev/null
# The MMSI entry has the focus: the digits replace what it holds; Tab leads to the version
# list, where Home chooses its first line (version 5, without Distress Relay; a repeated key
# chooses the same), and Return is OK.
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 244123450
xdotool key --delay 50 Tab Home Return
wait_until "the new caption" sh -c "[ -n \"\$(xdotool search --all --pid $settings --name '^Kolvra4   244123450$' 2>/dev/null)\" ]"
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool mousemove --window "$main" 300 290 click 1
xdotool key --delay 50 m m Return
shot calls_after
cmp -s "$work/calls_before.png" "$work/calls_after.png" &&
    fail "DSC CALLS did not change with the version"
echo "ok: the settings dialog changes the caption and the DSC CALLS menu at once"
window_of() {
    xdotool search --all --pid "$1" --name '^Kolvra4   244123450$' 2>/dev/null | head -n1
}
close_copy "$settings"
start_copy
restarted=$last_pid
wait_until "the restart with the new settings" has_window "$restarted"
close_copy "$restarted"
tr -d '\r' <"$data/Kolvra_1.ini" | grep -qx "Version=5" || fail "Version=5 not stored"

echo "PASS: end-to-end"
exit 0
