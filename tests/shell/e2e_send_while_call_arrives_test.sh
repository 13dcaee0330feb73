#!/usr/bin/env bash
# End-to-end: a copy transmits in the very second in which calls for it arrive.
#   e2e_send_while_call_arrives_test.sh PROGRAM SCREEN_TOOL
# Two copies of the real program on one exchange folder each compose an Individual Call to
# the other up to its summary. Then, within a fraction of a second: another station's
# distress alert is appended, the second copy sends its call to the first, and the first copy
# sends its call to the second, before its next poll. Each copy
# passes over its own record only: the first copy hears the alert and the second copy's call
# (both logged, in DISTR1.RX and OTHER1.RX), the second copy hears the first copy's call and
# the alert, and neither logged its own call as received.
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_send_while_call_arrives_test.sh PROGRAM SCREEN_TOOL}
screen_tool=${2:?usage: e2e_send_while_call_arrives_test.sh PROGRAM SCREEN_TOOL}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

ether="$work/ether"
mmsi_a=211111110
mmsi_b=211222220
mmsi_distress=211333330
configure_two_copies "$mmsi_a" "$mmsi_b"

# The sender of entry N of a call log (its length byte at 20, the text behind it).
sender_of() {
    local at=$((144 * ($2 - 1) + 20))
    dd if="$1" bs=1 skip=$((at + 1)) count="$(od -An -tu1 -j"$at" -N1 "$1" | tr -d ' ')" \
        2>/dev/null
}

# The distress alert of another station as the screen tool writes it, made beforehand in a
# folder of its own, so that appending it takes no more than one write.
mkdir -p "$work/tool-ether"
QT_QPA_PLATFORM=offscreen "$screen_tool" --ether "$work/tool-ether" --out "$work/tool" \
    -e "ether-call distress from=$mmsi_distress" >"$work/tool.log" 2>&1 ||
    fail "the screen tool failed: $(cat "$work/tool.log")"
cp "$work/tool-ether/AETER.DAT" "$work/alert.dat"
[ "$(size_of "$work/alert.dat")" = 136 ] || fail "the screen tool wrote no alert"

# Up to the summary of an Individual Call to $2 on the copy whose window is $1 (the steps of
# compose_individual_call without the CALL soft key).
compose_to_summary() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool mousemove --window "$1" 300 290 click 1
    xdotool key --delay 100 m Return Down Return Return
    xdotool type --delay 100 "$2"
    xdotool key --delay 100 Return Return Return
}

# One try: both copies started afresh, both calls composed, then the alert appended and CALL
# pressed on the second and the first copy at once. A copy whose poll ran in between shows
# the alert instead of its summary, and its CALL key sends nothing: the try did not make the
# moment, and the copies are closed for the next. Whenever the first copy's call went out,
# no poll of the first copy ran since the alert came.
try_the_moment() {
    rm -f "$data"/*.RX "$data"/*.TX
    BRELVAN_SCREEN_COPY_FILE="$work/shot-a.png" start_copy /EXTRAS
    first=$last_pid
    wait_until "the first copy's main window" has_window "$first"
    BRELVAN_SCREEN_COPY_FILE="$work/shot-b.png" start_copy /EXTRAS
    second=$last_pid
    wait_until "the second copy's main window" has_window "$second"
    window_a=$(window_of "$first")
    window_b=$(window_of "$second")
    compose_to_summary "$window_a" "$mmsi_b"
    compose_to_summary "$window_b" "$mmsi_a"
    sleep 1 # the last keys are taken by the controllers' ticks
    [ "$(size_of "$ether/AETER.DAT")" = 0 ] || fail "a call went out before CALL was pressed"

    cat "$work/alert.dat" >>"$ether/AETER.DAT"
    xdotool windowfocus --sync "$window_b" 2>/dev/null
    xdotool key F4
    xdotool windowfocus --sync "$window_a" 2>/dev/null
    xdotool key F4
    local made=0
    for _ in $(seq 50); do
        size_is "$ether/AETER.DAT" 408 && { made=1; break; }
        sleep 0.1
    done
    # Two polls of each copy (one call presented a run), and the TRANSMITTING screen's 3 s.
    [ "$made" = 1 ] && sleep 5
    close_copy "$second"
    close_copy "$first"
    [ "$made" = 1 ]
}

made=0
for try in 1 2 3 4 5 6; do
    if try_the_moment; then
        made=1
        break
    fi
    echo "try $try: a poll came before CALL, once more"
done
[ "$made" = 1 ] || fail "in six tries no copy pressed CALL before its next poll"
[ "$(record 1 20 10)" = "$(text_field "$mmsi_distress")" ] &&
    [ "$(record 2 20 10)" = "$(text_field "$mmsi_b")" ] &&
    [ "$(record 3 20 10)" = "$(text_field "$mmsi_a")" ] ||
    fail "the exchange file does not hold the alert and the two calls in that order"

[ "$(sender_of "$data/DISTR1.RX" 1)" = "$mmsi_distress" ] ||
    fail "the first copy did not log the distress alert that came just before its call"
[ "$(bytes_of "$data/DISTR1.RX" 0 136)" = "$(record 1 0 136)" ] ||
    fail "DISTR1.RX entry 1 is not the alert as the exchange file holds it"
[ "$(sender_of "$data/OTHER1.RX" 1)" = "$mmsi_b" ] ||
    fail "the first copy did not log the second copy's call that came just before its own"
[ "$(bytes_of "$data/OTHER1.RX" $((144 + 20)) 1)" = " 0 " ] ||
    fail "the first copy logged more than the second copy's call (its own read back?)"
[ "$(sender_of "$data/OTHER2.RX" 1)" = "$mmsi_a" ] ||
    fail "the second copy did not log the first copy's call"
[ "$(bytes_of "$data/OTHER2.RX" $((144 + 20)) 1)" = " 0 " ] ||
    fail "the second copy logged more than the first copy's call (its own read back?)"
[ "$(sender_of "$data/DISTR2.RX" 1)" = "$mmsi_distress" ] ||
    fail "the second copy did not log the distress alert"
echo "ok: each copy heard every call but its own, the alert included"

echo "PASS: end-to-end sending while calls arrive"
exit 0
