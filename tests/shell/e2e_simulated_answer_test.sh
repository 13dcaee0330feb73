#!/usr/bin/env bash
# End-to-end: a trainee practising alone. On the real program the trainee sends an Individual
# Call with the PC keys, then chooses "&Antworten" > "Individual Acknowledge" > "Able to
# comply" with the keyboard alone (Alt+A, I, A): the called station's acknowledgement rings on
# the controller, which shows what the headless controller of the screen tool shows for the
# same steps, and it is logged unread when the program closes.
#   e2e_simulated_answer_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS
# PICTURE_ROWS is brelvan-picture-rows, which compares rows of the program's screen copy with
# the screen tool's picture. Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_simulated_answer_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
screen_tool=${2:?usage: e2e_simulated_answer_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
picture_rows=${3:?usage: e2e_simulated_answer_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

ether="$work/ether"
own=211111110
called=211333330
mkdir -p "$ether" "$data"
printf '[Computer]\r\nAeterPath=%s\r\n[CONTROLLER]\r\nMMSI=%s\r\n' "$ether" "$own" \
    >"$data/Kolvra_1.ini"

# The same exercise in the screen tool: pictures of the alarm and, after a soft key, of the
# screen that follows it.
tool_pictures "$own" tool \
    "$(individual_call_steps "$called") wait 3 simulate ack-able wait 1 shot alarm SOFT1 shot ack"
grep -q '^    received type=2 ack=1 from=211333330' "$work/tool.log" ||
    fail "the screen tool did not receive the acknowledgement: $(cat "$work/tool.log")"

start_copy /EXTRAS
copy=$last_pid
wait_until "the main window" has_window "$copy"
window=$(window_of "$copy")

# ---- the trainee's Individual Call ----
compose_individual_call "$copy" "$called"
wait_until "the call in the exchange file" size_is "$ether/AETER.DAT" 136

# ---- the called station's answer, chosen with the keyboard alone ----
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --delay 200 alt+a i a
# The alarm shows "RCVD INDIVIDUAL ACK", "FROM: " and the called station and the channel (its
# blinking texts, in the half second they show); F1 silences it and the call summary follows
# (the same texts and its soft keys, without the elapsed time between them, which differs
# from the tool's).
wait_until "RCVD INDIVIDUAL ACK on the alarm" \
    display_rows_are alarm-now "" "$BRELVAN_SCREEN_COPY_FILE" "$(tool_picture ack)" 1 62
xdotool key --delay 50 F1
wait_until "RCVD INDIVIDUAL ACK after the alarm" \
    display_rows_are ack-now "" "$BRELVAN_SCREEN_COPY_FILE" "$(tool_picture ack)" 1 62 86 103
echo "ok: the controller shows RCVD INDIVIDUAL ACK"

close_copy "$copy"
# The acknowledgement as the called station would send it, logged unread: to this station from
# the called one, type 2, category 1 (Routine, as the call), channel 8 (the call's intership 08),
# acknowledgement 1, able to comply 1, no reason, no nature.
[ "$(bytes_of "$data/OTHER1.RX" 0 10)" = "$(text_field "$own")" ] ||
    fail "the logged answer is not addressed to this station"
[ "$(bytes_of "$data/OTHER1.RX" 20 10)" = "$(text_field "$called")" ] ||
    fail "the logged answer is not from the called station"
[ "$(bytes_of "$data/OTHER1.RX" 30 7)" = " 2 1 8 1 1 0 0 " ] ||
    fail "the logged answer is $(bytes_of "$data/OTHER1.RX" 30 7)"
[ "$(bytes_of "$data/OTHER1.RX" 136 1)" = " 0 " ] || fail "the answer is not marked unread"
[ "$(bytes_of "$data/OTHER1.TX" 0 10)" = "$(text_field "$called")" ] ||
    fail "the transmitted log does not hold the call"
[ "$(size_of "$ether/AETER.DAT")" = 136 ] || fail "the answer went through the exchange file"

echo "PASS: end-to-end simulated answer"
exit 0
