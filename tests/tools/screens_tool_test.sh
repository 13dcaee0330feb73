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

# A DSC call from the address book of a data folder to the waiting screen, and one typed by
# hand: every call screen is reached by keys.
mkdir -p "$out/data"
printf '[CONTROLLER]\nADRMMSI1=211111110\nADRNAME1=ALPHA\n' >"$out/data/Kolvra_1.ini"
listing=$("$tool" --data "$out/data" --version 5 --out "$out/call" \
  -e "MENU ENT ENT DOWN ENT ENT UP ENT SOFT4 wait 3 wait 5")
echo "$listing"
for step in '03- ENT  path="M0A1TS"' '05- ENT  path="M0A1TSPR"' '06- ENT  path="M0A1TSPR|CH"' \
            '08- ENT  path="M0A1TSPR|CHSC"' '09- SOFT4  path="M0A1TSPR|CHSCSEND"' \
            '10- wait 3  path="WFA"'; do
  grep -qF "$step" <<<"$listing" || fail "the call did not reach: $step"
done
listing=$("$tool" --version 2 --out "$out/typed" -e "MENU ENT DOWN ENT ENT 23456780 ENT")
grep -qF '07- ENT  path="M0A3TSIM|CH"' <<<"$listing" || fail "the typed group ID did not reach the channel step"

# A bad script is refused with its line number.
if "$tool" --out "$out/bad" -e "PUSH" 2>"$out/err"; then fail "bad script accepted"; fi
grep -q "line 1" "$out/err" || fail "no line number"
echo "screens tool: 1 passed, 0 failed"
