#!/usr/bin/env bash
# The screen tool runs a script against a headless controller and writes a picture per step.
set -euo pipefail
tool=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
listing=$("$tool" --out "$out" --scale 2 -e "RIGHT SOFT1 wait 0.5 shot done")
echo "$listing"
for n in 00-start 01-RIGHT 02-SOFT1 03-wait_0_5 04-done; do
  [ -s "$out/$n.png" ] || { echo "missing $n.png"; exit 1; }
done
# The pictures are the LCD scaled twice.
file "$out/00-start.png" | grep -q '402 x 210' || { echo "wrong picture size"; exit 1; }
grep -q 'path=""' <<<"$listing"
# A bad script is refused with its line number and writes nothing more.
if "$tool" --out "$out/bad" -e "PUSH" 2>"$out/err"; then echo "bad script accepted"; exit 1; fi
grep -q "line 1" "$out/err"
echo "screens tool: 1 passed, 0 failed"
