#!/usr/bin/env bash
# The screen tool runs a script against a headless controller and writes a picture per step.
set -euo pipefail
tool=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*"; echo "screens tool: 0 passed, 1 failed"; exit 1; }

listing=$("$tool" --out "$out" --scale 2 -e "RIGHT SOFT1 wait 0.5 MENU shot menu")
echo "$listing"
for n in 00-start 01-RIGHT 02-SOFT1 03-wait_0_5 04-MENU 05-menu; do
  [ -s "$out/$n.png" ] || fail "missing $n.png"
done
# The pictures are the LCD scaled twice.
file "$out/00-start.png" | grep -q '402 x 210' || fail "wrong picture size"
grep -q '^02- SOFT1  path=""' <<<"$listing" || fail "SOFT1 left the main screen"
grep -q '^04- MENU  path="M"' <<<"$listing" || fail "MENU did not open the root menu"

# The knob: a turn on the main screen opens the volume screen, its centre steps on.
listing=$("$tool" --out "$out/knob" -e "turn-right KNOB")
grep -q '^01- turn-right  path="|VOLUME"' <<<"$listing" || fail "the knob did not open VOLUME"
grep -q '^02- KNOB  path="|SQUELCH"' <<<"$listing" || fail "the knob centre did not go on"

# The call logs from a data folder: one unread test call in OTHER1.RX (144 bytes: the call's
# sender at byte 20, its type at 30, the read byte at 136, the time at 137).
zeros() { head -c "$1" /dev/zero; }
mkdir "$out/data"
{ zeros 20; printf '\x09244123450\x08'; zeros 105; printf '\x00\x041102'; zeros 2; } >"$out/data/OTHER1.RX"
[ "$(stat -c %s "$out/data/OTHER1.RX")" = 144 ] || fail "the log record is not 144 bytes"
listing=$("$tool" --data "$out/data" --version 4 --out "$out/logs" --texts -e "LEFT SOFT1 DOWN ENT")
grep -q '^02- SOFT1  path="RCVDLOG2"' <<<"$listing" || fail "LOG did not open the call log"
grep -q '^04- ENT  path="RCVDLOG21A"' <<<"$listing" || fail "Others did not open its list"
grep -q 'Test Call' <<<"$listing" || fail "the logged test call is not listed"
listing=$("$tool" --data "$out/data" --version 6 --out "$out/sent" -e "MENU ENT DOWN DOWN DOWN DOWN DOWN DOWN ENT")
grep -q '^09- ENT  path="M0A7A"' <<<"$listing" || fail "the transmitted call log did not open"
# A DSC call from the address book of a data folder to the waiting screen, and one typed by
# hand: every call screen is reached by keys.
mkdir -p "$out/calldata"
printf '[CONTROLLER]\nADRMMSI1=211111110\nADRNAME1=ALPHA\n' >"$out/calldata/Kolvra_1.ini"
listing=$("$tool" --data "$out/calldata" --version 5 --out "$out/call" \
  -e "MENU ENT ENT DOWN ENT ENT UP ENT SOFT4 wait 3 wait 5")
echo "$listing"
for step in '03- ENT  path="M0A1TS"' '05- ENT  path="M0A1TSPR"' '06- ENT  path="M0A1TSPR|CH"' \
            '08- ENT  path="M0A1TSPR|CHSC"' '09- SOFT4  path="M0A1TSPR|CHSCSEND"' \
            '10- wait 3  path="WFA"'; do
  grep -qF "$step" <<<"$listing" || fail "the call did not reach: $step"
done
listing=$("$tool" --version 2 --out "$out/typed" -e "MENU ENT DOWN ENT ENT 23456780 ENT")
grep -qF '07- ENT  path="M0A3TSIM|CH"' <<<"$listing" || fail "the typed group ID did not reach the channel step"
# An exchange folder: a call appended for the station is received on the next poll of the
# simulated clock, a call for another ship is not; the file lists both.
mkdir "$out/ether"
listing=$("$tool" --ether "$out/ether" --out "$out/rx" \
    -e "ether-call individual from=211333330 wait 1 ether-call individual to=211999990 wait 1 ether-list")
echo "$listing"
grep -q '^02- wait 1  path="RECEIVE"' <<<"$listing" || fail "the call for the station was not received"
[ "$(grep -c '^    received ' <<<"$listing")" -eq 1 ] || fail "the call for another ship was received"
grep -q '^    record 2: type=2 ack=0 from=211555550 to=211999990' <<<"$listing" ||
    fail "the file does not list both calls"
[ "$(stat -c %s "$out/ether/AETER.DAT")" -eq 272 ] || fail "AETER.DAT is not two records"
if "$tool" --out "$out/noether" -e "poll" 2>/dev/null; then fail "poll without a folder"; fi
# Answering from DSC CALLS: a test call received, silenced (CH16 leaves whatever screen follows
# the alarm), then TEST ACK and its acknowledgement sent; a distress alert received and relayed
# to all ships from the distress list in the examination variant.
mkdir "$out/answers"
listing=$("$tool" --ether "$out/answers" --version 4 --out "$out/testack" -e "ether-call test wait 1 \
  SOFT1 CH16 MENU ENT DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENT ENT SOFT4 wait 3")
for step in '14- ENT  path="M0A9A"' '15- ENT  path="M0A9|SC"' '17- wait 3  path=""'; do
  grep -qF "$step" <<<"$listing" || fail "TEST ACK did not reach: $step"
done
grep -q 'sent | Call-Type ........: Test acknowledge' <<<"$listing" || fail "no test acknowledgement sent"
listing=$("$tool" --ether "$out/answers" --version 6 --out "$out/relay" -e "ether-call distress wait 1 \
  SOFT1 CH16 MENU ENT ENT DOWN ENT DOWN ENT ENT ENT SOFT4 wait 3")
for step in '07- ENT  path="M0A0A"' '09- ENT  path="M0A0A|1|DISTRESSLISTA"' \
            '13- ENT  path="M0A0A|1|DISTRESSLISTA|DRREASONA|DRPOSITION|SHOWDRCALLA"' '15- wait 3  path="WFA"'; do
  grep -qF "$step" <<<"$listing" || fail "the relay did not reach: $step"
done
grep -q 'sent | MMSI ship in distr: 211555550' <<<"$listing" || fail "the relay does not name the ship"
# The simulated stations of the main window's menus: an answer needs a call of the station's
# own; after an Individual Call the called station's "Able to comply" rings on the next poll,
# and a simulated station's Routine call goes through the exchange file.
mkdir "$out/sim"
listing=$("$tool" --ether "$out/sim" --out "$out/simrx" \
    -e "simulate ack-able MENU ENT DOWN ENT ENT 211333330 ENT ENT ENT SOFT4 wait 3 simulate ack-able wait 1 simulate call-routine wait 1")
echo "$listing"
grep -q '^    simulated ack-able: nothing' <<<"$listing" || fail "an answer without a call was made"
grep -qF '12- wait 3  path="WFA"' <<<"$listing" || fail "the Individual Call was not sent"
grep -qF '14- wait 1  path="RECEIVE"' <<<"$listing" || fail "the answer did not ring"
grep -q '^    received type=2 ack=1 from=211333330' <<<"$listing" || fail "the answer is not the ACK"
grep -qF '16- wait 1  path="RECEIVE"' <<<"$listing" || fail "the simulated call did not ring"
[ "$(stat -c %s "$out/sim/AETER.DAT")" -eq 272 ] || fail "AETER.DAT is not the call and the simulated call"
# The settings screens: CONFIGURATION offers the display test while Font-Test is ticked.
listing=$("$tool" --out "$out/settings" --version 2 --font-test \
    -e "MENU DOWN DOWN DOWN ENT DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENT SOFT1")
grep -q '^05- ENT  path="M3A"' <<<"$listing" || fail "ENT on Configuration did not open it"
grep -q '^13- ENT  path="M3|DISPLAYTEST"' <<<"$listing" || fail "no display test"
grep -q '^14- SOFT1  path="M3A"' <<<"$listing" || fail "a soft key did not end the display test"

# The distress key: its countdown pictured while it is held, the alert, waiting, the pause,
# the cancel steps and the cancel call; then the designated alert from DSC CALLS.
listing=$("$tool" --out "$out/distress" -e "press DISTRESS wait 2 shot countdown release DISTRESS \
  hold DISTRESS 4 wait 3 RIGHT RIGHT SOFT1 SOFT1 LEFT LEFT SOFT1 SOFT3 SOFT4 wait 3")
echo "$listing"
for step in '03- countdown  path="|DISTRESS"' '04- release DISTRESS  path=""' \
            '05- hold DISTRESS 4  path="DISTRESS|SEND"' '06- wait 3  path="DISTRESS|WAITACK"' \
            '09- SOFT1  path="DISTRESS|WAITACK|PAUSE"' '10- SOFT1  path="DISTRESS|WAITACK"' \
            '13- SOFT1  path="DISTRESS|WAITACK|CANCEL"' '14- SOFT3  path="DISTRESS|WAITACK|CANCEL|CANCEL2"' \
            '15- SOFT4  path="DISTRESS|WAITACK|CANCEL|CANCEL2|SEND"' '16- wait 3  path="WFA"'; do
  grep -qF "$step" <<<"$listing" || fail "the distress alert did not reach: $step"
done
listing=$("$tool" --version 4 --out "$out/designated" -e "MENU ENT DOWN DOWN DOWN ENT DOWN ENT ENT hold DISTRESS 4 wait 3")
for step in '06- ENT  path="M0A5A"' '08- ENT  path="M0A5A|SHOWPOSITION"' \
            '09- ENT  path="M0A5A|SHOWPOSITION|WAITFORDISTRESS2"' '11- wait 3  path="DISTRESS|WAITACK"'; do
  grep -qF "$step" <<<"$listing" || fail "the designated alert did not reach: $step"
done

# A call placed for this station as the reception poll places it: the alarm, its summary,
# the acknowledgement menu, Able to Comply and the waiting screen after sending it; the
# details of a distress alert and the deletion of a received test call.
listing=$("$tool" --out "$out/receive" -e "receive individual channel=16 SOFT1 SOFT4 ENT SOFT4 wait 3.1")
echo "$listing"
for step in '01- receive individual  path="RECEIVE"' '02- SOFT1  path="RECEIVE1"' \
            '03- SOFT4  path="RECEIVE1|RECEIVEACKM"' '04- ENT  path="RECEIVE2SC"' \
            '06- wait 3.1  path="WFA"'; do
  grep -qF "$step" <<<"$listing" || fail "the reception did not reach: $step"
done
listing=$("$tool" --out "$out/distress" --texts -e "receive distress position SOFT1 SOFT2 DOWN DOWN DOWN DOWN")
grep -qF '03- SOFT2  path="RECEIVE1|RECEIVEINFO2"' <<<"$listing" || fail "no details of the alert"
grep -aqF '20.2500 N' <<<"$listing" || fail "no position on the details"
# The tool's own ship has no position: no range.
grep -aqF 'RNG: ---.-nm' <<<"$listing" || fail "no range on the details"
listing=$("$tool" --out "$out/delete" -e "receive test SOFT1 SOFT2 SOFT3 SOFT1")
grep -qF '05- SOFT1  path=""' <<<"$listing" || fail "the test call's deletion did not end"
if "$tool" --out "$out/bad" -e "receive ship" 2>"$out/err"; then fail "bad call type accepted"; fi

# A bad script is refused with its line number.
if "$tool" --out "$out/bad" -e "PUSH" 2>"$out/err"; then fail "bad script accepted"; fi
grep -q "line 1" "$out/err" || fail "no line number"
echo "screens tool: 1 passed, 0 failed"
