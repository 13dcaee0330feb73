#!/usr/bin/env bash
# End-to-end: two copies of the real program on one channel of a real mosquitto form one radio
# channel, as two copies on one exchange folder do.
#   e2e_broker_test.sh PROGRAM TEST_BROKER
# TEST_BROKER (brelvan-test-broker) starts mosquitto on a free local port and prints it. Both
# copies name it in [Ether] (Broker, Channel) beside an exchange folder of their own each. An
# Individual Call composed on the first copy with the PC keys reaches the second, whose display
# changes; the second answers "Able to comply" with the PC keys, and the first shows it. On
# closing, each copy has logged the other's call unread, byte for byte as it was sent, and
# neither exchange folder holds a record (nor an AETER.DAT at all): the calls went over the
# broker.
# Exit code 77 (skipped) when Xvfb, xdotool or mosquitto is missing (mosquitto: unless CI is set).
set -uo pipefail

program=${1:?usage: e2e_broker_test.sh PROGRAM TEST_BROKER}
test_broker=${2:?usage: e2e_broker_test.sh PROGRAM TEST_BROKER}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

# ---- the broker ----
coproc BROKER { "$test_broker"; }
broker_pid=$BROKER_PID
pids+=("$broker_pid")
port_line=""
read -r -t 30 port_line <&"${BROKER[0]}"
if [ -z "$port_line" ]; then
    wait "$broker_pid"
    code=$?
    if [ "$code" = 77 ] && [ -z "${CI:-}" ]; then
        echo "SKIP: mosquitto is not installed"
        exit 77
    fi
    fail "the test broker did not start (exit code $code)"
fi
port=${port_line#port=}

mmsi_a=211111110
mmsi_b=211222220
mkdir -p "$data" "$work/ether-a" "$work/ether-b"
for n in 1 2; do
    mmsi=$([ "$n" = 1 ] && echo "$mmsi_a" || echo "$mmsi_b")
    left=$([ "$n" = 1 ] && echo 1 || echo 655)
    folder=$([ "$n" = 1 ] && echo "$work/ether-a" || echo "$work/ether-b")
    printf '[Computer]\r\nAeterPath=%s\r\n[CONTROLLER]\r\nMMSI=%s\r\n[WINDOWS]\r\nMAIN_left=%s\r\n[Ether]\r\nBroker=mqtt://127.0.0.1:%s\r\nChannel=e2e-kurs\r\n' \
        "$folder" "$mmsi" "$left" "$port" >"$data/Kolvra_$n.ini"
done

shows_other_than() {
    local window=$1 file=$2 name=$3 before=$4
    shot "$name" "$window" "$file"
    ! cmp -s "$work/$before.png" "$work/$name.png"
}

BRELVAN_SCREEN_COPY_FILE="$work/shot-a.png" start_copy /EXTRAS
first=$last_pid
wait_until "the first copy's main window" has_window "$first"
window_a=$(window_of "$first")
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

# The sender of entry 1 of a call log (the program writes a log within a second of a change).
entry1_sender() { dd if="$1" bs=1 skip=21 count="$(od -An -tu1 -j20 -N1 "$1" 2>/dev/null | tr -d ' ')" 2>/dev/null; }
logged_from() { [ -f "$1" ] && [ "$(entry1_sender "$1")" = "$2" ]; }

# ---- an Individual Call composed on the first copy, for the second ----
compose_individual_call "$first" "$mmsi_b"
wait_until "the call in the second copy's log" logged_from "$data/OTHER2.RX" "$mmsi_a"
wait_until "the call on the second copy's display" \
    shows_other_than "$window_b" "$work/shot-b.png" now-b before-b
echo "ok: a call composed on the first copy reached the second over the broker"

# ---- the second answers Able to Comply with the PC keys: F1 silences the alarm, F4 opens
# the acknowledgement menu, Enter takes Able to Comply, F4 sends it ----
for key in F1 F4 Return F4; do
    keys_to "$window_b" "$key"
    sleep 1  # each screen drawn before the next key
done
wait_until "the answer in the first copy's log" logged_from "$data/OTHER1.RX" "$mmsi_b"
echo "ok: the second copy's answer reached the first"

close_copy "$second"
close_copy "$first"
# The second copy logged the call from the first, unread, and the first the answer.
logged_from "$data/OTHER2.RX" "$mmsi_a" || fail "OTHER2.RX entry 1 is not the first copy's call"
[ "$(od -An -tu1 -j136 -N1 "$data/OTHER2.RX" | tr -d ' ')" = 0 ] || fail "the call is not unread"
logged_from "$data/OTHER1.RX" "$mmsi_b" || fail "OTHER1.RX entry 1 is not the second copy's answer"
[ "$(od -An -tu1 -j33 -N1 "$data/OTHER1.RX" | tr -d ' ')" = 1 ] || fail "the answer is no acknowledgement"
# The call as the second copy logged it is the call the first copy sent (channel aside: the
# transmitted log keeps the intership hundred).
[ "$(bytes_of "$data/OTHER2.RX" 0 32)" = "$(bytes_of "$data/OTHER1.TX" 0 32)" ] ||
    fail "the received call differs from the one sent"
for folder in "$work/ether-a" "$work/ether-b"; do
    case $(size_of "$folder/AETER.DAT") in
        0 | missing) ;;
        *) fail "$folder/AETER.DAT holds records" ;;
    esac
done
grep -q "verbunden" "$work"/copy*.log && fail "a broker line went to the program's output"
echo "quit" >&"${BROKER[1]}"

echo "PASS: end-to-end broker"
exit 0
