#!/usr/bin/env bash
# End-to-end: a click into the plain-text window "Klartextausgabe" and back into the controller
# is no new start of the controller, on two copies of the real program on one exchange folder.
# B sits in its plain-text window while A's Individual Call arrives; back in the controller, B
# shows the call's alarm and has logged it. A sends a distress alert, clicks its plain-text
# window and its controller again: the alert still waits for its acknowledgement, with its
# countdown to the next repetition, and the trainee cancels it. Each display is compared with
# the screen tool's picture of the same state (rows that show elapsed time left out); the
# exchange file and the logs are checked when both copies have closed.
#   e2e_window_switch_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_window_switch_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
screen_tool=${2:?usage: e2e_window_switch_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
picture_rows=${3:?usage: e2e_window_switch_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

ether="$work/ether"
mmsi_a=211111110
mmsi_b=211222220
configure_two_copies "$mmsi_a" "$mmsi_b"

# ---- the same states in the screen tool ----
# B: A's call (intership 08 goes out as 8) ringing, then silenced.
tool_pictures "$mmsi_b" tool-b "ether-call individual from=$mmsi_a channel=8 wait 1 SOFT1 shot call"
# A: the call's waiting screen, back to the main screen, the distress alert waiting for its
# acknowledgement, then the two cancel questions.
tool_pictures "$mmsi_a" tool-a "$(individual_call_steps "$mmsi_b") wait 3 shot waiting
    SOFT1 shot main press DISTRESS wait 4.5 release DISTRESS wait 3 shot distress-wait
    SOFT1 shot cancel SOFT4 shot cancel2"

a_shows() {
    local name=$1
    shift
    display_rows_are "a-$name" "$window_a" "$work/shot-a.png" "$(tool_picture "$name" tool-a)" "$@"
}
b_shows() {
    local name=$1
    shift
    display_rows_are "b-$name" "$window_b" "$work/shot-b.png" "$(tool_picture "$name" tool-b)" "$@"
}

# The plain-text window of a main window placed by the standard layout: at 5, 330 in the
# frame under the menu bar, 352 wide and 305 high; a click into its middle makes it the
# active child window. A click beside the controller's keys makes the controller active again.
click_text_window() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool mousemove --window "$1" 100 450 click 1
}
click_controller() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool mousemove --window "$1" 300 290 click 1
}

BRELVAN_SCREEN_COPY_FILE="$work/shot-a.png" start_copy /EXTRAS
copy_a=$last_pid
wait_until "A's main window" has_window "$copy_a"
BRELVAN_SCREEN_COPY_FILE="$work/shot-b.png" start_copy /EXTRAS
copy_b=$last_pid
wait_until "B's main window" has_window "$copy_b"
window_a=$(window_of "$copy_a")
window_b=$(window_of "$copy_b")

# ---- B in its plain-text window when A's call arrives ----
click_text_window "$window_b"
compose_individual_call "$copy_a" "$mmsi_b"
wait_until "the call in the exchange file" size_is "$ether/AETER.DAT" 136
click_controller "$window_b"
# The alarm's texts blink: a screen copy in the half second they show matches the call's
# summary above its elapsed time.
wait_until "the call's alarm on B after the window switch" b_shows call 1 62
keys_to "$window_b" F1
wait_until "the call's summary on B" b_shows call 1 62 86 103
echo "ok: the call that arrived while B was in its plain-text window is shown"

# ---- A's distress alert across a window switch, then cancelled ----
# EXIT from the waiting screen of the call (once TRANSMITTING is over) to the main screen.
wait_until "A waiting for the acknowledgement" a_shows waiting 1 64 84 103
keys_to "$window_a" F1
wait_until "A's main screen" a_shows main 1 103
distress_key_down "$window_a"
wait_until "the distress alert in the exchange file (is the mouse on the distress key?)" \
    size_is "$ether/AETER.DAT" 272
distress_key_up "$window_a"
wait_until "A waiting for the distress acknowledgement" a_shows distress-wait 1 68 82 103
click_text_window "$window_a"
sleep 1.5  # a reception poll runs meanwhile
click_controller "$window_a"
sleep 1.5
wait_until "A still waiting after the window switch" a_shows distress-wait 1 68 82 103
echo "ok: A's distress alert still waits after the window switch"
keys_to "$window_a" F1
wait_until "the cancel question on A" a_shows cancel 1 103
keys_to "$window_a" F4
wait_until "the last cancel step on A" a_shows cancel2 1 103
keys_to "$window_a" F4
wait_until "the distress cancel in the exchange file" size_is "$ether/AETER.DAT" 408

close_copy "$copy_b"
close_copy "$copy_a"

# ---- the exchange file: the call, the alert, its cancel ----
# 1: to B from A, type 2 (Individual), Routine, channel 8, a call.
[ "$(record 1 0 10)$(record 1 20 10)" = "$(text_field "$mmsi_b")$(text_field "$mmsi_a")" ] ||
    fail "record 1 is not addressed from A to B: $(record 1 0 30)"
[ "$(record 1 30 4)" = " 2 1 8 0 " ] || fail "record 1's codes are $(record 1 30 4)"
# 2 and 3: A in distress and sending, type 1, category 4 (Distress), channel 16; the alert
# without the acknowledgement byte, the cancel with it.
for n in 2 3; do
    [ "$(record $n 10 10)$(record $n 20 10)" = "$(text_field "$mmsi_a")$(text_field "$mmsi_a")" ] ||
        fail "record $n's distress MMSI and sender are not A: $(record $n 10 20)"
    [ "$(record $n 30 3)" = " 1 4 16 " ] || fail "record $n's codes are $(record $n 30 3)"
done
[ "$(record 2 33 1)" = " 0 " ] || fail "record 2 is not the alert: $(record 2 30 7)"
[ "$(record 3 33 1)" != " 0 " ] || fail "record 3 is not the cancel: $(record 3 30 7)"
echo "ok: the exchange file holds the call, the alert and its cancel"

# ---- what was logged ----
[ "$(entry "$data/OTHER2.RX" 1 0 136)" = "$(record 1 0 136)" ] ||
    fail "B's OTHER2.RX entry 1 is not A's call"
[ "$(entry "$data/OTHER1.TX" 1 0 136)" = "$(record 3 0 136)" ] &&
    [ "$(entry "$data/OTHER1.TX" 2 0 136)" = "$(record 2 0 136)" ] ||
    fail "A's OTHER1.TX does not hold the cancel after the alert"
echo "ok: B logged the call, A the alert and its cancel"

echo "PASS: end-to-end window switch"
exit 0
