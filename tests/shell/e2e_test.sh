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

echo "PASS: end-to-end"
exit 0
