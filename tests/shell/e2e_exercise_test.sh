#!/usr/bin/env bash
# End-to-end: exercises on the real program. From "Ü&bungen" > "&Eigene Übungen" an exercise is chosen,
# started from its briefing, its model solution pressed with the PC keys and handed in
# ("&Abgeben"): the result window comes up, the result file says passed, and the trainee's
# configuration and logs are byte for byte as before although the exercise sent a call.
# Then a second exercise, in which a station calls this one, is started and the program is
# killed (kill -9) in the middle: the files are still as before, also after the next start
# (the logs written by that close hold no call of an exercise). The journal of each session is written by the program,
# and each exercise run with a result has a journal of its own, from which the screen tool
# makes the debrief page beside the result file: one picture per screen the run passed through.
#   e2e_exercise_test.sh PROGRAM
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_exercise_test.sh PROGRAM}
# shellcheck source=e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

ether="$work/ether"
own=211111110
mkdir -p "$ether" "$data/Übungen"
printf '[Computer]\r\nAeterPath=%s\r\n[CONTROLLER]\r\nMMSI=%s\r\n' "$ether" "$own" \
    >"$data/Kolvra_1.ini"

# Two exercises of the trainee's own, in the order of their names.
common='level = "SRC"
briefing = "Die Aufgabe."
[station]
mmsi = "211999990"
channel = 72
channel_group = "DSC"
'
cat >"$data/Übungen/a_einzelruf.toml" <<TOML
title = "Einzelruf an die MEERKATZE"
time_limit = "5m"
$common
[[expect]]
id = "einzelruf"
feedback = "Kein Einzelruf an die MEERKATZE."
sent = { call = "individual", to = "211456780", category = "routine", channel = 108 }

[[expect]]
id = "nicht-kanal-16"
feedback = "Kanal 16 ist kein Arbeitskanal."
never_sent = { call = "individual", channel = 16 }
TOML
individual_call_steps 211456780 | tr ' ' '\n' >"$data/Übungen/a_einzelruf.keys"
cat >"$data/Übungen/b_angerufen.toml" <<TOML
title = "Angerufen werden"
time_limit = "5m"
$common
[[event]]
at = "2s"
from = "211456780"
call = "individual"
category = "routine"
channel = 108

[[expect]]
id = "gehoert"
feedback = "Den Anruf nicht angesehen."
path = "RECEIVE"
TOML

trainee_files="Kolvra_1.ini DISTR1.RX OTHER1.RX OTHER1.TX"
keep_files() {
    mkdir -p "$work/$1"
    for f in $trainee_files; do
        if [ -e "$data/$f" ]; then cp "$data/$f" "$work/$1/$f"; else : >"$work/$1/$f.none"; fi
    done
}
same_files() {
    local f
    for f in ${2:-$trainee_files}; do
        if [ -e "$work/$1/$f.none" ]; then
            [ ! -e "$data/$f" ] || fail "$3: $f was made"
        else
            cmp -s "$work/$1/$f" "$data/$f" || fail "$3: $f changed"
        fi
    done
}
journal_count() { cat "$data"/Journal/*.jsonl 2>/dev/null | grep -c "\"ev\":\"$1\""; }
journal_has() { [ "$(journal_count "$1")" -ge "$2" ]; }
result_window() { xdotool search --all --pid "$1" --name '^Ergebnis der Übung$' 2>/dev/null | head -n1; }
has_result_window() { [ -n "$(result_window "$1")" ]; }
briefing_window() { xdotool search --all --pid "$1" --name '^Übung$' 2>/dev/null | head -n1; }
has_briefing() { [ -n "$(briefing_window "$1")" ]; }
# Opens "Ü&bungen" > "&Eigene Übungen", goes down $2 items and shows that briefing, then
# starts the exercise with Enter ("Starten" is the default button).
start_own_exercise() {
    local pid=$1 downs=$2 window
    window=$(window_of "$pid")
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --delay 300 alt+b e
    for _ in $(seq "$downs"); do xdotool key --delay 200 Down; done
    xdotool key --delay 300 Return
    wait_until "the briefing" has_briefing "$pid"
    xdotool windowfocus --sync "$(briefing_window "$pid")" 2>/dev/null
    xdotool key --delay 300 Return
}

start_copy
copy=$last_pid
wait_until "the main window" has_window "$copy"
wait_until "the session's journal" journal_has session_start 1
echo "ok: the program writes its journal"
sleep 1.5  # a round of the log writer: nothing is pending
keep_files before

start_own_exercise "$copy" 0
wait_until "the exercise's start in the journal" journal_has exercise_start 1
echo "ok: the exercise started from the menu"
compose_individual_call "$copy" 211456780
wait_until "the exercise's call on the exchange file" size_is "$ether/AETER.DAT" 136
window=$(window_of "$copy")
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --delay 300 alt+b a
wait_until "the result window" has_result_window "$copy"
wait_until "the result file" sh -c "ls '$data'/Ergebnisse/*_${own}_a_einzelruf.json >/dev/null 2>&1"
result=$(ls "$data"/Ergebnisse/*_${own}_a_einzelruf.json)
grep -q '"passed": true' "$result" || fail "the result is not passed: $(cat "$result")"
grep -q '"score": "2/2"' "$result" || fail "the score is not 2/2: $(cat "$result"; grep -h -e call_sent -e exercise "$data"/Journal/*.jsonl)"
[ "$(stat -c %a "$result")" = 600 ] || fail "the result file is $(stat -c %a "$result")"
[ -e "$ether/Ergebnisse/$(basename "$result")" ] || fail "the instructor's copy is missing"
echo "ok: the model solution passed and the result file was written"
page=${result%.json}.html
wait_until "the debrief page" test -s "$page"
# The run's own journal: the one file with a single session start and an exercise in it (the
# session's journal holds the session's start and the run's).
run_journal=
for f in "$data"/Journal/*.jsonl; do
    if [ "$(grep -c '"ev":"session_start"' "$f")" = 1 ] && grep -q '"ev":"exercise_end"' "$f"; then
        run_journal=$f
    fi
done
[ -n "$run_journal" ] || fail "no journal of the exercise run in $(ls "$data"/Journal)"
screens=$(($(grep -c '"ev":"path"' "$run_journal") + 1))
pictures=$(grep -o '<img ' "$page" | wc -l)
[ "$screens" -ge 5 ] || fail "the run passed through only $screens screens"
[ "$pictures" = "$screens" ] || fail "the debrief page has $pictures pictures for $screens screens"
grep -q 'src="data:image/png;base64,' "$page" || fail "the debrief page's pictures are not embedded"
echo "ok: the debrief page was written with its $pictures pictures"
sleep 1.5  # a round of the log writer after the trainee's state is back
same_files before "" "after the exercise"
echo "ok: the trainee's files are byte for byte as before"
xdotool windowfocus --sync "$(result_window "$copy")" 2>/dev/null
xdotool key Escape

start_own_exercise "$copy" 1
# The session's journal and the first run's own hold one start each before this one.
wait_until "the second exercise's start" journal_has exercise_start 3
wait_until "the other station's call received" journal_has call_received 1
sleep 2.5  # rounds of the log writer while the received call is in the exercise's log
kill -KILL "$copy"
wait "$copy" 2>/dev/null
same_files before "" "after kill -9 during an exercise"
echo "ok: kill -9 during an exercise left the trainee's files as they were"

start_copy
next=$last_pid
wait_until "the main window after the crash" has_window "$next"
[ -n "$(xdotool search --all --pid "$next" --name "^Kolvra4   $own\$" 2>/dev/null)" ] ||
    fail "the next start does not show the trainee's MMSI $own"
sleep 1.5
same_files before "" "after the next start"
close_copy "$next"
for log in DISTR1.RX OTHER1.RX OTHER1.TX; do
    ! grep -q -e 211456780 -e 211999990 "$data/$log" || fail "an exercise's call got into $log"
done
grep -q "MMSI=$own" "$data/Kolvra_1.ini" || fail "the configuration lost the trainee's MMSI"
! grep -q 211999990 "$data/Kolvra_1.ini" || fail "the exercise's MMSI got into the configuration"
echo "ok: the next start and close keep the trainee's state"
