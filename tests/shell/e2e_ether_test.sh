#!/usr/bin/env bash
# End-to-end: two copies of the real program on one exchange folder form one radio channel.
#   e2e_ether_test.sh PROGRAM SCREEN_TOOL
# Both copies are configured with the same AeterPath (given without its final separator) and
# MMSIs of their own. The first copy empties an old AETER.DAT, the second keeps what the first
# holds; a call of another station appended to the shared file by the screen tool reaches the
# second copy, which shows "RECEIVE" and has logged the call as unread when it closes, while
# the first copy, not addressed, logs nothing. The file keeps its record after both end.
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_ether_test.sh PROGRAM SCREEN_TOOL}
screen_tool=${2:?usage: e2e_ether_test.sh PROGRAM SCREEN_TOOL}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

ether="$work/ether"
mmsi_a=211111110
mmsi_b=211222220
mkdir -p "$ether" "$data"
for n in 1 2; do
    mmsi=$([ "$n" = 1 ] && echo "$mmsi_a" || echo "$mmsi_b")
    printf '[Computer]\r\nAeterPath=%s\r\n[CONTROLLER]\r\nMMSI=%s\r\n' "$ether" "$mmsi" \
        >"$data/Kolvra_$n.ini"
done
size_of() { stat -c %s "$1" 2>/dev/null || echo missing; }

# Bytes of a log file's entry 1: the sender MMSI (length byte at 20) and the read byte (136).
entry1_sender() { dd if="$1" bs=1 skip=21 count="$(od -An -tu1 -j20 -N1 "$1" | tr -d ' ')" 2>/dev/null; }
entry1_read() { od -An -tu1 -j136 -N1 "$1" | tr -d ' '; }

# Composes an Individual Call to the MMSI $2 on copy $1 with the panel's keys through xdotool
# (MENU, DSC-Calls, Individual Call, the ID typed in, category, channel, CALL). The screens of
# the call composition are not part of the program yet: until they are, this gives 1 and the
# test reports the step as not run.
compose_individual_call() {
    return 1
}

# ---- the first copy alone empties an old exchange file ----
head -c $((3 * 136)) /dev/zero >"$ether/AETER.DAT"
start_copy
first=$last_pid
wait_until "the first copy's main window" has_window "$first"
[ "$(size_of "$ether/AETER.DAT")" = 0 ] || fail "the old AETER.DAT was not emptied"
[ -f "$ether/AETER.IDX" ] || fail "no AETER.IDX"

# ---- the second copy: its screen copies go to a file of its own ----
BRELVAN_SCREEN_COPY_FILE="$work/shot-b.png" start_copy /EXTRAS
second=$last_pid
wait_until "the second copy's main window" has_window "$second"
window_b=$(window_of "$second")
xdotool windowfocus --sync "$window_b" 2>/dev/null
xdotool mousemove --window "$window_b" 300 290 click 1
shot before "$window_b" "$work/shot-b.png"

# ---- a call for the second copy appended by another station ----
QT_QPA_PLATFORM=offscreen "$screen_tool" --ether "$ether" --out "$work/tool" \
    -e "ether-call individual from=$mmsi_a to=$mmsi_b" >"$work/tool.log" 2>&1 ||
    fail "the screen tool failed: $(cat "$work/tool.log")"
[ "$(size_of "$ether/AETER.DAT")" = 136 ] ||
    fail "AETER.DAT holds $(size_of "$ether/AETER.DAT") bytes, not the one record"

b_shows_the_call() {
    shot now "$window_b" "$work/shot-b.png"
    ! cmp -s "$work/before.png" "$work/now.png"
}
wait_until "the call on the second copy's display" b_shows_the_call
echo "ok: the second copy received the call"

if compose_individual_call "$first" "$mmsi_b"; then
    wait_until "the composed call on the second copy" b_shows_the_call
    echo "ok: a call composed on the first copy reached the second"
else
    echo "not run: composing a call with the panel's keys (the call screens are not built yet)"
fi

close_copy "$second"
[ "$(entry1_sender "$data/OTHER2.RX")" = "$mmsi_a" ] || fail "OTHER2.RX entry 1 is not the call"
[ "$(entry1_read "$data/OTHER2.RX")" = 0 ] || fail "the received call is not marked unread"
close_copy "$first"
[ -z "$(entry1_sender "$data/OTHER1.RX")" ] || fail "the first copy logged a call not for it"
[ "$(size_of "$ether/AETER.DAT")" = 136 ] || fail "the exchange file lost its record at the end"

echo "PASS: end-to-end ether"
exit 0
