#!/usr/bin/env bash
# End-to-end: two copies of the real program on one exchange folder form one radio channel.
#   e2e_ether_test.sh PROGRAM SCREEN_TOOL
# Both copies are configured with the same AeterPath (given without its final separator) and
# MMSIs of their own. The first copy empties an old AETER.DAT, the second keeps what the first
# holds. A call of another station appended to the shared file by the screen tool reaches the
# first copy. An Individual Call composed on the first copy with the PC keys reaches the
# second, whose display changes and which has logged the call unread, byte for byte as the
# exchange file holds it, when it closes; the first copy's transmitted log holds the same
# call. The file keeps both records after both copies end.
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_ether_test.sh PROGRAM SCREEN_TOOL}
screen_tool=${2:?usage: e2e_ether_test.sh PROGRAM SCREEN_TOOL}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

ether="$work/ether"
mmsi_a=211111110
mmsi_b=211222220
configure_two_copies "$mmsi_a" "$mmsi_b"

# Entry 1 of a log file is unused when its sender's length byte (at 20) is 0; its read byte is
# at 136.
entry1_sender() { dd if="$1" bs=1 skip=21 count="$(od -An -tu1 -j20 -N1 "$1" | tr -d ' ')" 2>/dev/null; }
entry1_read() { od -An -tu1 -j136 -N1 "$1" | tr -d ' '; }

# The display of a copy, screen-copied into NAME, differs from the picture BEFORE.
shows_other_than() {
    local window=$1 file=$2 name=$3 before=$4
    shot "$name" "$window" "$file"
    ! cmp -s "$work/$before.png" "$work/$name.png"
}

# ---- the first copy alone empties an old exchange file ----
head -c $((3 * 136)) /dev/zero >"$ether/AETER.DAT"
BRELVAN_SCREEN_COPY_FILE="$work/shot-a.png" start_copy /EXTRAS
first=$last_pid
wait_until "the first copy's main window" has_window "$first"
[ "$(size_of "$ether/AETER.DAT")" = 0 ] || fail "the old AETER.DAT was not emptied"
[ -f "$ether/AETER.IDX" ] || fail "no AETER.IDX"
window_a=$(window_of "$first")

# ---- the second copy: its screen copies go to a file of its own ----
BRELVAN_SCREEN_COPY_FILE="$work/shot-b.png" start_copy /EXTRAS
second=$last_pid
wait_until "the second copy's main window" has_window "$second"
window_b=$(window_of "$second")
for copy in a b; do
    window=$([ "$copy" = a ] && echo "$window_a" || echo "$window_b")
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 300 290 click 1
    shot "before-$copy" "$window" "$work/shot-$copy.png"
done

# ---- a call for the first copy appended by another station (the screen tool) ----
QT_QPA_PLATFORM=offscreen "$screen_tool" --ether "$ether" --out "$work/tool" \
    -e "ether-call individual from=211333330 to=$mmsi_a" >"$work/tool.log" 2>&1 ||
    fail "the screen tool failed: $(cat "$work/tool.log")"
[ "$(size_of "$ether/AETER.DAT")" = 136 ] ||
    fail "AETER.DAT holds $(size_of "$ether/AETER.DAT") bytes, not the one record"
wait_until "the call on the first copy's display" \
    shows_other_than "$window_a" "$work/shot-a.png" now-a before-a
echo "ok: the first copy received the call of another station"

# ---- an Individual Call composed on the first copy with the PC keys, for the second ----
# MENU first takes the first copy from its reception back to the main channel screen.
compose_individual_call "$first" "$mmsi_b" m
wait_until "the composed call in the exchange file" size_is "$ether/AETER.DAT" 272
wait_until "the composed call on the second copy's display" \
    shows_other_than "$window_b" "$work/shot-b.png" now-b before-b
# The call as sent: to the second copy from the first, type 2 (Individual), category 1
# (Routine), channel 8 (intership 08 goes out without its hundred), a call (not an ACK).
[ "$(record 2 0 10)" = "$(text_field "$mmsi_b")" ] ||
    fail "the call is not addressed to the second copy: $(record 2 0 10)"
[ "$(record 2 20 10)" = "$(text_field "$mmsi_a")" ] ||
    fail "the call's sender is not the first copy: $(record 2 20 10)"
[ "$(record 2 30 4)" = " 2 1 8 0 " ] || fail "type, category, channel, ack are $(record 2 30 4)"
echo "ok: a call composed on the first copy reached the second"

close_copy "$second"
# The second copy logged the call unread, every byte as it came through the exchange file.
[ "$(bytes_of "$data/OTHER2.RX" 0 136)" = "$(record 2 0 136)" ] ||
    fail "OTHER2.RX entry 1 is not the composed call"
[ "$(entry1_read "$data/OTHER2.RX")" = 0 ] || fail "the received call is not marked unread"
[ "$(bytes_of "$data/OTHER2.RX" $((144 + 20)) 1)" = " 0 " ] ||
    fail "the second copy logged a call not for it"
close_copy "$first"
[ "$(entry1_sender "$data/OTHER1.RX")" = 211333330 ] || fail "OTHER1.RX entry 1 is not the call"
[ "$(entry1_read "$data/OTHER1.RX")" = 0 ] || fail "the first copy's call is not marked unread"
# The first copy's transmitted log holds the call byte for byte, except that its channel keeps
# the intership hundred (108) that the exchange file leaves off (8).
[ "$(bytes_of "$data/OTHER1.TX" 0 32)" = "$(record 2 0 32)" ] &&
    [ "$(bytes_of "$data/OTHER1.TX" 33 103)" = "$(record 2 33 103)" ] ||
    fail "OTHER1.TX entry 1 is not the call sent"
[ "$(bytes_of "$data/OTHER1.TX" 32 1)" = " 108 " ] || fail "the logged channel is not 108"
[ "$(size_of "$ether/AETER.DAT")" = 272 ] || fail "the exchange file lost its records at the end"

echo "PASS: end-to-end ether"
exit 0
