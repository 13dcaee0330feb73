#!/usr/bin/env bash
# End-to-end: the exchange between two copies of the real program on one exchange folder, from
# key to key. A sends an Individual Call to B with the PC keys; B's alarm rings, the trainee
# silences it and answers "Able to Comply" from the acknowledgement menu; A's waiting screen
# turns into the alarm of the answer and then "RCVD INDIVIDUAL ACK" with the agreed channel.
# Then A holds the distress key with the mouse until the alert goes out, and B's alarm shows
# the distress alert. Each display is compared with the screen tool's picture of the same
# state (rows that show elapsed time left out). When both copies have closed, the three
# records of AETER.DAT are checked field by field and byte for byte against the call logs
# each side wrote.
#   e2e_answer_and_distress_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_answer_and_distress_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
screen_tool=${2:?usage: e2e_answer_and_distress_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
picture_rows=${3:?usage: e2e_answer_and_distress_test.sh PROGRAM SCREEN_TOOL PICTURE_ROWS}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

ether="$work/ether"
mmsi_a=211111110
mmsi_b=211222220
configure_two_copies "$mmsi_a" "$mmsi_b"

# ---- the same exercise in the screen tool, once as A and once as B ----
# A: the call, its waiting screen, the answer (Antworten > Able to comply, as B sends it) after
# the alarm and after ACPT, back to the main screen, the distress countdown and the waiting
# for its acknowledgement.
tool_pictures "$mmsi_a" tool-a "$(individual_call_steps "$mmsi_b") wait 3 shot waiting
    simulate ack-able wait 1 SOFT1 shot ack SOFT4 shot ack-result SOFT1 shot main
    press DISTRESS wait 1 shot countdown wait 3.5 release DISTRESS wait 3 shot distress-wait"
# B: A's call (intership 08 goes out as 8), silenced, the acknowledgement menu, the summary of
# Able to Comply, and A's distress alert after the alarm.
tool_pictures "$mmsi_b" tool-b "ether-call individual from=$mmsi_a channel=8 wait 1
    SOFT1 shot call SOFT4 shot ack-menu ENT shot ack-summary SOFT4 wait 4
    ether-call distress from=$mmsi_a wait 1 SOFT1 shot distress-alarm"
grep -q '^    received type=2 ack=1 from='"$mmsi_b" "$work/tool-a.log" ||
    fail "the tool's A did not receive the acknowledgement: $(cat "$work/tool-a.log")"

# Copy A's (or B's) display shows in the given rows what the tool's picture NAME of A (B) shows.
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

# ---- both copies, each with a screen-copy file of its own ----
BRELVAN_SCREEN_COPY_FILE="$work/shot-a.png" start_copy /EXTRAS
copy_a=$last_pid
wait_until "A's main window" has_window "$copy_a"
BRELVAN_SCREEN_COPY_FILE="$work/shot-b.png" start_copy /EXTRAS
copy_b=$last_pid
wait_until "B's main window" has_window "$copy_b"
window_a=$(window_of "$copy_a")
window_b=$(window_of "$copy_b")
xdotool windowfocus --sync "$window_b" 2>/dev/null
xdotool mousemove --window "$window_b" 300 290 click 1

# ---- A calls B; B answers Able to Comply ----
compose_individual_call "$copy_a" "$mmsi_b"
wait_until "the call in the exchange file" size_is "$ether/AETER.DAT" 136
wait_until "A waiting for the acknowledgement" a_shows waiting 1 64 84 103
# The alarm's texts blink: a screen copy in the half second they show matches the call's
# summary above its elapsed time.
wait_until "the call's alarm on B" b_shows call 1 62
keys_to "$window_b" F1
wait_until "the call's summary on B" b_shows call 1 62 86 103
keys_to "$window_b" F4
wait_until "INDIVIDUAL ACK menu on B" b_shows ack-menu 1 103
keys_to "$window_b" Return
wait_until "the summary of Able to Comply on B" b_shows ack-summary 1 103
keys_to "$window_b" F4
wait_until "the acknowledgement in the exchange file" size_is "$ether/AETER.DAT" 272
echo "ok: B silenced the alarm and answered Able to Comply"

# ---- A: the alarm of the answer, RCVD INDIVIDUAL ACK, the agreed channel ----
wait_until "the acknowledgement's alarm on A" a_shows ack 1 62
keys_to "$window_a" F1
wait_until "RCVD INDIVIDUAL ACK on A" a_shows ack 1 62 86 103
keys_to "$window_a" F4
wait_until "RCVD INDIVIDUAL ACK with channel 08 on A" a_shows ack-result 1 68 84 103
keys_to "$window_a" F1
wait_until "A's main screen" a_shows main 1 103
echo "ok: A shows RCVD INDIVIDUAL ACK with the agreed channel"

# ---- A holds the distress key until the alert has gone out; B receives it ----
distress_key_down "$window_a"
wait_until "the distress countdown on A (is the mouse on the distress key?)" \
    a_shows countdown 1 52 66 103
wait_until "the distress alert in the exchange file" size_is "$ether/AETER.DAT" 408
distress_key_up "$window_a"
wait_until "A waiting for the distress acknowledgement" a_shows distress-wait 1 68 82 103
wait_until "the distress alert's alarm on B" b_shows distress-alarm 1 62
echo "ok: A's distress alert reached B"

close_copy "$copy_b"
close_copy "$copy_a"

# ---- the exchange file: the call, the answer, the alert ----
[ "$(size_of "$ether/AETER.DAT")" = 408 ] ||
    fail "AETER.DAT holds $(size_of "$ether/AETER.DAT") bytes, not the three records"
# 1: to B from A, type 2 (Individual), category 1 (Routine), channel 8 (intership 08 without its
# hundred), a call.
[ "$(record 1 0 10)$(record 1 20 10)" = "$(text_field "$mmsi_b")$(text_field "$mmsi_a")" ] ||
    fail "record 1 is not addressed from A to B: $(record 1 0 30)"
[ "$(record 1 30 7)" = " 2 1 8 0 0 0 0 " ] || fail "record 1's codes are $(record 1 30 7)"
# 2: to A from B, type 2, Routine, the call's channel 8, an acknowledgement, able to comply.
[ "$(record 2 0 10)$(record 2 20 10)" = "$(text_field "$mmsi_a")$(text_field "$mmsi_b")" ] ||
    fail "record 2 is not addressed from B to A: $(record 2 0 30)"
[ "$(record 2 30 7)" = " 2 1 8 1 1 0 0 " ] || fail "record 2's codes are $(record 2 30 7)"
# 3: to all ships, A in distress and sending, type 1, category 4 (Distress), channel 16, an
# alert (no cancel), nature 1 (Undesignated).
[ "$(record 3 0 1)" = " 0 " ] || fail "record 3 is not for all ships: $(record 3 0 10)"
[ "$(record 3 10 10)$(record 3 20 10)" = "$(text_field "$mmsi_a")$(text_field "$mmsi_a")" ] ||
    fail "record 3's distress MMSI and sender are not A: $(record 3 10 20)"
[ "$(record 3 30 7)" = " 1 4 16 0 0 0 1 " ] || fail "record 3's codes are $(record 3 30 7)"
echo "ok: the exchange file holds the call, the answer and the alert"

# ---- what each side logged, against the records ----
# Entries in use (a sender) of a log file: what each side logged, and nothing more.
logged_entries() {
    local n=0 i
    for i in $(seq 50); do [ "$(entry "$1" "$i" 20 1)" = " 0 " ] || n=$((n + 1)); done
    echo "$n"
}
for expected in "DISTR1.RX 0" "OTHER1.RX 1" "OTHER1.TX 2" "DISTR2.RX 1" "OTHER2.RX 1" "OTHER2.TX 1"; do
    read -r log count <<<"$expected"
    [ "$(logged_entries "$data/$log")" = "$count" ] ||
        fail "$log holds $(logged_entries "$data/$log") calls, not $count"
done
# The call: A's transmitted log (now its entry 2) keeps the intership hundred (108) that the
# file leaves off; B logged it as it came.
[ "$(entry "$data/OTHER1.TX" 2 0 32)" = "$(record 1 0 32)" ] &&
    [ "$(entry "$data/OTHER1.TX" 2 33 103)" = "$(record 1 33 103)" ] ||
    fail "A's OTHER1.TX entry 2 is not record 1"
[ "$(entry "$data/OTHER1.TX" 2 32 1)" = " 108 " ] ||
    fail "A logged channel $(entry "$data/OTHER1.TX" 2 32 1) for the call, not 108"
[ "$(entry "$data/OTHER2.RX" 1 0 136)" = "$(record 1 0 136)" ] ||
    fail "B's OTHER2.RX entry 1 is not record 1"
# The answer, as B sent it and A received it.
[ "$(entry "$data/OTHER2.TX" 1 0 136)" = "$(record 2 0 136)" ] ||
    fail "B's OTHER2.TX entry 1 is not record 2"
[ "$(entry "$data/OTHER1.RX" 1 0 136)" = "$(record 2 0 136)" ] ||
    fail "A's OTHER1.RX entry 1 is not record 2"
# The alert: A's newest transmission, B's distress log entry 1, unread.
[ "$(entry "$data/OTHER1.TX" 1 0 136)" = "$(record 3 0 136)" ] ||
    fail "A's OTHER1.TX entry 1 is not record 3"
[ "$(entry "$data/DISTR2.RX" 1 0 136)" = "$(record 3 0 136)" ] ||
    fail "B's DISTR2.RX entry 1 is not record 3"
[ "$(entry "$data/DISTR2.RX" 1 136 1)" = " 0 " ] || fail "B's distress alert is not marked unread"
echo "ok: each side logged the records byte for byte"

echo "PASS: end-to-end answer and distress"
exit 0
