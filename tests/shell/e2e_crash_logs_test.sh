#!/usr/bin/env bash
# End-to-end: the call logs survive a crash. On the real program the trainee sends an
# Individual Call and the called station's answer arrives ("&Antworten" > "Individual
# Acknowledge" > "Able to comply"); within a second or two both are in the log files on disk
# while the program runs, and after kill -9 (no close, no save) the files still hold them: the
# next start shows the same logs.
#   e2e_crash_logs_test.sh PROGRAM
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_crash_logs_test.sh PROGRAM}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

ether="$work/ether"
own=211111110
called=211333330
mkdir -p "$ether" "$data"
printf '[Computer]\r\nAeterPath=%s\r\n[CONTROLLER]\r\nMMSI=%s\r\n' "$ether" "$own" \
    >"$data/Kolvra_1.ini"

start_copy
copy=$last_pid
wait_until "the main window" has_window "$copy"
window=$(window_of "$copy")

# The transmitted log holds the call: its first entry is addressed to the called station.
call_logged() { [ "$(bytes_of "$data/OTHER1.TX" 0 10 2>/dev/null)" = "$(text_field "$called")" ]; }
# The received log holds the answer: from the called station to this one.
answer_logged() {
    [ "$(bytes_of "$data/OTHER1.RX" 0 10 2>/dev/null)" = "$(text_field "$own")" ] &&
        [ "$(bytes_of "$data/OTHER1.RX" 20 10 2>/dev/null)" = "$(text_field "$called")" ]
}

compose_individual_call "$copy" "$called"
wait_until "the call in the exchange file" size_is "$ether/AETER.DAT" 136
wait_until "the sent call in OTHER1.TX while the program runs" call_logged
echo "ok: the sent call is on disk"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --delay 200 alt+a i a
wait_until "the answer in OTHER1.RX while the program runs" answer_logged
echo "ok: the received answer is on disk"

kill -KILL "$copy"
wait "$copy" 2>/dev/null
call_logged || fail "after kill -9 OTHER1.TX no longer holds the call"
answer_logged || fail "after kill -9 OTHER1.RX no longer holds the answer"
for log in DISTR1.RX OTHER1.RX OTHER1.TX; do
    [ ! -e "$data/$log" ] || size_is "$data/$log" 7200 || fail "$log has $(size_of "$data/$log") bytes"
    [ ! -e "$data/$log.tmp" ] || fail "$log.tmp was left behind"
done
[ "$(bytes_of "$data/OTHER1.RX" 136 1)" = " 0 " ] || fail "the answer is no longer unread"

# The next start takes the logs from the files and the close writes them back unchanged.
before_rx=$(bytes_of "$data/OTHER1.RX" 0 7200)
before_tx=$(bytes_of "$data/OTHER1.TX" 0 7200)
start_copy
next=$last_pid
wait_until "the main window after the crash" has_window "$next"
close_copy "$next"
[ "$(bytes_of "$data/OTHER1.RX" 0 7200)" = "$before_rx" ] || fail "OTHER1.RX changed at the next start"
[ "$(bytes_of "$data/OTHER1.TX" 0 7200)" = "$before_tx" ] || fail "OTHER1.TX changed at the next start"

echo "PASS: end-to-end call logs after kill -9"
exit 0
