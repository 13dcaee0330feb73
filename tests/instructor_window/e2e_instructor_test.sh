#!/usr/bin/env bash
# End-to-end: the instructor's window and two copies of the real program (A and B) on one
# exchange folder, under Xvfb. The window opens "Ruf senden" prefilled with an Individual Call
# to A (--compose) and the call goes out through the dialog's Send (Enter on the dialog);
# A's alarm shows it and A logs it; A answers Able to Comply with the PC keys; the window's
# rows (written to BRELVAN_INSTRUCTOR_VIEW_FILE on every change) show both calls decoded with
# the class list's names. The window is closed through its menu, started again without
# --ether and --class (it opens the folder and the class list of the last time) with a
# scenario of two events (to A at 2 s, to B at 4 s), and the scenario started with its Start
# button's access key (Alt+S); both copies receive their calls. The window writes nothing into the exchange folder but the calls.
#   e2e_instructor_test.sh PROGRAM INSTRUCTOR SCREEN_TOOL PICTURE_ROWS
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

usage="usage: e2e_instructor_test.sh PROGRAM INSTRUCTOR SCREEN_TOOL PICTURE_ROWS"
program=${1:?$usage}
instructor=${2:?$usage}
screen_tool=${3:?$usage}
picture_rows=${4:?$usage}
# shellcheck source=../shell/e2e_common.sh
source "$(dirname "$0")/../shell/e2e_common.sh"

ether="$work/ether"
mmsi_a=211111110
mmsi_b=211222220
coast=002111240
configure_two_copies "$mmsi_a" "$mmsi_b"
export XDG_CONFIG_HOME="$work/config"
printf 'mmsi,name,seat\n%s,Kuestenfunk,\n%s,Anna,1\n%s,Ben,2\n' "$coast" "$mmsi_a" "$mmsi_b" \
    >"$work/class.csv"

# ---- A's screens for the coast station's call and the answer, from the screen tool ----
tool_pictures "$mmsi_a" tool-a "ether-call individual from=$coast channel=72 wait 1
    SOFT1 shot call SOFT4 shot ack-menu ENT shot ack-summary SOFT4 wait 4"
a_shows() {
    local name=$1
    shift
    display_rows_are "a-$name" "$window_a" "$work/shot-a.png" "$(tool_picture "$name" tool-a)" "$@"
}

BRELVAN_SCREEN_COPY_FILE="$work/shot-a.png" start_copy /EXTRAS
copy_a=$last_pid
wait_until "A's main window" has_window "$copy_a"
start_copy
copy_b=$last_pid
wait_until "B's main window" has_window "$copy_b"
window_a=$(window_of "$copy_a")
xdotool windowfocus --sync "$window_a" 2>/dev/null
xdotool mousemove --window "$window_a" 300 290 click 1
wait_until "the exchange file" test -e "$ether/AETER.DAT"
folder_before=$(ls -A "$ether")

# ---- the instructor's window, the call through its compose dialog ----
instructor_window() { xdotool search --all --pid "$1" --name '^Brelvan-Sim Ausbilder' 2>/dev/null | head -n1; }
start_instructor() {
    BRELVAN_INSTRUCTOR_VIEW_FILE="$work/view.txt" "$instructor" "$@" \
        >"$work/copy-instructor.log" 2>&1 &
    instructor_pid=$!
    pids+=("$instructor_pid")
    wait_until "the instructor's window" sh -c "[ -n \"\$(xdotool search --all --pid $instructor_pid --name '^Brelvan-Sim Ausbilder' 2>/dev/null)\" ]"
}
start_instructor --ether "$ether" --class "$work/class.csv" \
    --compose "call=individual,to=$mmsi_a,category=routine,channel=72"
wait_until "the dialog Ruf senden" sh -c \
    "xdotool search --all --pid $instructor_pid --name '^Ruf senden\$' >/dev/null 2>&1"
dialog=$(xdotool search --all --pid "$instructor_pid" --name '^Ruf senden$' | head -n1)
[ "$(size_of "$ether/AETER.DAT")" = 0 ] || fail "a call went out before Send"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key --delay 100 Return
wait_until "the instructor's call in the exchange file" size_is "$ether/AETER.DAT" 136
[ "$(record 1 0 10)$(record 1 20 10)" = "$(text_field "$mmsi_a")$(text_field "$coast")" ] ||
    fail "record 1 is not addressed from the coast station to A: $(record 1 0 30)"
[ "$(record 1 30 7)" = " 2 1 72 0 0 0 0 " ] || fail "record 1's codes are $(record 1 30 7)"
echo "ok: the dialog's Send put the call on the channel"

# ---- A: the alarm, the log, the answer Able to Comply ----
call_logged() { [ "$(bytes_of "$data/OTHER1.RX" 0 136 2>/dev/null)" = "$(record 1 0 136)" ]; }
wait_until "the call in A's OTHER1.RX" call_logged
wait_until "the call's alarm on A" a_shows call 1 62
keys_to "$window_a" F1
wait_until "the call's summary on A" a_shows call 1 62 86 103
keys_to "$window_a" F4
wait_until "INDIVIDUAL ACK menu on A" a_shows ack-menu 1 103
keys_to "$window_a" Return
wait_until "the summary of Able to Comply on A" a_shows ack-summary 1 103
keys_to "$window_a" F4
wait_until "A's answer in the exchange file" size_is "$ether/AETER.DAT" 272
[ "$(record 2 0 10)$(record 2 20 10)" = "$(text_field "$coast")$(text_field "$mmsi_a")" ] ||
    fail "record 2 is not addressed from A to the coast station: $(record 2 0 30)"
[ "$(record 2 30 7)" = " 2 1 72 1 1 0 0 " ] || fail "record 2's codes are $(record 2 30 7)"
echo "ok: A answered Able to Comply"

# ---- the instructor's view: both calls decoded ----
view_line() { sed -n "$1p" "$work/view.txt" 2>/dev/null; }
both_rows() { [ "$(wc -l <"$work/view.txt" 2>/dev/null)" = 2 ]; }
wait_until "both calls in the instructor's view" both_rows
case "$(view_line 1)" in
    "0 | $coast Kuestenfunk | $mmsi_a Anna | individual | Routine |  | 72 |  | ") ;;
    *) fail "the view's first row is: $(view_line 1)" ;;
esac
case "$(view_line 2)" in
    "1 | $mmsi_a Anna | $coast Kuestenfunk | individual_ack | Routine |  | 72 |  | able") ;;
    *) fail "the view's second row is: $(view_line 2)" ;;
esac
echo "ok: the instructor's view shows the call and the answer"

# ---- closed through its menu (Datei > Beenden); the folder and the class list are kept ----
xdotool windowfocus --sync "$(instructor_window "$instructor_pid")" 2>/dev/null
xdotool key --delay 200 alt+d b
wait_until "the instructor's window to close" gone "$instructor_pid"
wait "$instructor_pid" || fail "the instructor's window ended with code $?"
grep -q "^exchangeFolder=$ether\$" "$XDG_CONFIG_HOME/Brelvan/brelvan-instructor.conf" ||
    fail "the exchange folder is not remembered: $(cat "$XDG_CONFIG_HOME"/Brelvan/* 2>&1)"

# ---- a scenario of two events for the class, started with Alt+S ----
cat >"$work/two.toml" <<TOML
title = "Zwei Rufe"

[[event]]
at = "2s"
call = "individual"
from = "$coast"
to = "$mmsi_a"
channel = 72

[[event]]
at = "4s"
call = "individual"
from = "$coast"
to = "$mmsi_b"
channel = 6
TOML
# Started without --ether and --class: the folder and the class list of the last time.
start_instructor --scenario "$work/two.toml"
xdotool windowfocus --sync "$(instructor_window "$instructor_pid")" 2>/dev/null
xdotool key --delay 100 alt+s
wait_until "the scenario's two calls in the exchange file" size_is "$ether/AETER.DAT" 544
[ "$(record 3 0 10)$(record 3 20 10)" = "$(text_field "$mmsi_a")$(text_field "$coast")" ] ||
    fail "record 3 is not the scenario's call to A: $(record 3 0 30)"
[ "$(record 4 0 10)$(record 4 20 10)" = "$(text_field "$mmsi_b")$(text_field "$coast")" ] ||
    fail "record 4 is not the scenario's call to B: $(record 4 0 30)"
a_received() { [ "$(bytes_of "$data/OTHER1.RX" 0 136 2>/dev/null)" = "$(record 3 0 136)" ]; }
b_received() { [ "$(bytes_of "$data/OTHER2.RX" 0 136 2>/dev/null)" = "$(record 4 0 136)" ]; }
wait_until "the scenario's call in A's OTHER1.RX" a_received
wait_until "the scenario's call in B's OTHER2.RX" b_received
echo "ok: both copies received their scenario calls"

[ "$(ls -A "$ether")" = "$folder_before" ] ||
    fail "the exchange folder holds $(ls -A "$ether" | tr '\n' ' ') instead of $folder_before"
kill "$instructor_pid"
wait "$instructor_pid" 2>/dev/null
close_copy "$copy_b"
close_copy "$copy_a"
echo "PASS: end-to-end instructor"
exit 0
