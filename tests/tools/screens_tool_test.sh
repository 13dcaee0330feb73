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

# The settings screens: CONFIGURATION offers the display test while Font-Test is ticked.
listing=$("$tool" --out "$out/settings" --version 2 --font-test \
    -e "MENU DOWN DOWN DOWN ENT DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENT SOFT1")
grep -q '^05- ENT  path="M3A"' <<<"$listing" || fail "ENT on Configuration did not open it"
grep -q '^13- ENT  path="M3|DISPLAYTEST"' <<<"$listing" || fail "no display test"
grep -q '^14- SOFT1  path="M3A"' <<<"$listing" || fail "a soft key did not end the display test"

# A bad script is refused with its line number.
if "$tool" --out "$out/bad" -e "PUSH" 2>"$out/err"; then fail "bad script accepted"; fi
grep -q "line 1" "$out/err" || fail "no line number"
echo "screens tool: 1 passed, 0 failed"
