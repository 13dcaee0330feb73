#!/usr/bin/env bash
# The start measurement: with BRELVAN_EXIT_AT_FIRST_LCD set the program (offscreen, a data
# folder of its own) tells when the first LCD picture was painted and ends at once with exit
# code 0, without saving a configuration or call logs.
#   first_lcd_exit_test.sh PROGRAM
set -uo pipefail
program=${1:?usage: first_lcd_exit_test.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    cat "$work/program.log"
    exit 1
}
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen BRELVAN_EXIT_AT_FIRST_LCD=1 \
    timeout 60 "$program" >"$work/program.log" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
grep -Eq '^first LCD picture drawn after [0-9]+ ms$' "$work/program.log" ||
    fail "no line with the time of the first LCD picture"
[ -e "$work/data/Brelvan-Sim/Tesmor.001" ] || fail "the program did not start as instance 1"
saved=$(cd "$work/data/Brelvan-Sim" && ls DISTR1.RX OTHER1.RX OTHER1.TX 2>/dev/null)
[ -z "$saved" ] || fail "the measuring run saved: $saved"
# The MMSI drawn at the first start is kept at once; nothing of the close is written.
config="$work/data/Brelvan-Sim/Kolvra_1.ini"
if [ -e "$config" ]; then
    other=$(tr -d '\r' <"$config" | grep -Ev '^(\[CONTROLLER\]|MMSI=[0-9]{9})$')
    [ -z "$other" ] || fail "the measuring run saved more than the drawn MMSI: $other"
fi
echo "first LCD exit: 1 passed, 0 failed"
