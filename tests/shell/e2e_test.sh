#!/usr/bin/env bash
# End-to-end: the real program on a virtual X server, operated through it with xdotool.
#   e2e_test.sh PROGRAM
# Starts the program with a fresh data folder, presses keys in the controller window and
# reads the display through the screen copy (F12 in the Extras menu, also saved to
# $BRELVAN_SCREEN_COPY_FILE), starts a second and a third copy, closes through the menu and
# checks what was written and what the next start reads back.
# Exit code 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail

program=${1:?usage: e2e_test.sh PROGRAM}
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
xvfb_pid=""

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for log in "$work"/copy*.log; do
        [ -s "$log" ] && { echo "--- $log"; cat "$log"; }
    done
    exit 1
}

# Polls a condition for up to 30 s (the program's start on a loaded machine).
wait_until() {
    local what=$1
    shift
    for _ in $(seq 300); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

# The virtual screen, on a display number the server picks itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until "the X server" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_DATA_HOME="$work/data"
export BRELVAN_SCREEN_COPY_FILE="$work/shot.png"
export QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER
# Under the sanitizers: the D-Bus library that Qt loads keeps a buffer to the end; that is
# not the program's leak.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
data="$XDG_DATA_HOME/Brelvan-Sim"

copies=0
start_copy() {
    copies=$((copies + 1))
    "$program" "$@" >"$work/copy$copies.log" 2>&1 &
    last_pid=$!
    pids+=("$last_pid")
}

# The main window of a process, once the controller's start-up has set its caption.
window_of() {
    xdotool search --all --pid "$1" --name '^Kolvra4   211[1-9]{5}0$' 2>/dev/null | head -n1
}
has_window() { [ -n "$(window_of "$1")" ]; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# A screen copy of the LCD: F12 in the Extras menu, saved to the file the program was given.
shot() {
    rm -f "$BRELVAN_SCREEN_COPY_FILE"
    xdotool key --delay 50 F12
    wait_until "the screen copy" test -s "$BRELVAN_SCREEN_COPY_FILE"
    sleep 0.2  # the file is complete once the program has closed it
    cp "$BRELVAN_SCREEN_COPY_FILE" "$work/$1.png"
}

# Width and height of a PNG from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $3*256+$4 "x" $7*256+$8 }'
}

# Answers a message box of a copy with Enter until the copy has ended (a window that has
# just been given the focus may take a moment to take keys).
answer_until_gone() {
    local pid=$1 box=$2
    for _ in $(seq 100); do
        gone "$pid" && return 0
        xdotool windowfocus --sync "$box" 2>/dev/null
        xdotool key Return 2>/dev/null
        sleep 0.3
    done
    fail "copy $pid did not end after its message box was answered"
}

# Closes a copy through its menu: "Beenden", then the question answered with Enter (Ja).
close_copy() {
    local pid=$1 window
    window=$(window_of "$pid")
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 34 8 click 1
    wait_until "the question Programm beenden" sh -c \
        "xdotool search --all --pid $pid --name '^Bestätigung$' >/dev/null 2>&1"
    answer_until_gone "$pid" "$(xdotool search --all --pid "$pid" --name '^Bestätigung$' | head -n1)"
    wait "$pid" || fail "copy $pid ended with code $?"
}

# ---- first copy: a start with no data folder, keys, display ----
[ -e "$data" ] && fail "the data folder exists before the first start"
start_copy /EXTRAS
first=$last_pid
wait_until "the first copy's main window" has_window "$first"
[ -f "$data/Tesmor.001" ] || fail "no instance lock file Tesmor.001"
main=$(window_of "$first")
mmsi=$(xdotool getwindowname "$main" | awk '{ print $2 }')

# Into the controller window (a plain part of the panel), then the keys.
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool mousemove --window "$main" 300 290 click 1
shot start
xdotool key --delay 50 Right
shot right
xdotool key --delay 50 Left
shot left
[ "$(png_size "$work/start.png")" = "201x105" ] || fail "the screen copy is $(png_size "$work/start.png")"
cmp -s "$work/start.png" "$work/right.png" && fail "Right did not change the display"
cmp -s "$work/start.png" "$work/left.png" || fail "Left did not bring back the first band page"

echo "ok: keys reach the controller and the display follows"

# ---- a second copy is instance 2, a third is refused ----
start_copy
second=$last_pid
wait_until "the second copy's main window" has_window "$second"
start_copy
third=$last_pid
wait_until "the refusal of the third copy" sh -c \
    "xdotool search --all --pid $third --name '^Brelvan-Sim$' >/dev/null 2>&1"
answer_until_gone "$third" "$(xdotool search --all --pid "$third" --name '^Brelvan-Sim$' | head -n1)"
wait "$third"
code=$?
[ "$code" -eq 1 ] || fail "the third copy ended with code $code"
ls "$data" | grep -q '3' && fail "the third copy wrote files: $(ls "$data")"

echo "ok: the third copy is refused"

close_copy "$second"
[ -f "$data/Kolvra_2.ini" ] || fail "the second copy wrote no Kolvra_2.ini"
close_copy "$first"
[ -f "$data/Kolvra_1.ini" ] || fail "the first copy wrote no Kolvra_1.ini"
for f in DISTR1.RX OTHER1.RX OTHER1.TX; do
    [ "$(stat -c %s "$data/$f")" -eq 7200 ] || fail "$f is not 50 records"
done
tr -d '\r' <"$data/Kolvra_1.ini" | grep -qx "MMSI=$mmsi" || fail "MMSI=$mmsi not stored"
tr -d '\r' <"$data/Kolvra_1.ini" | grep -qx "MAIN_WIDTH=635" || fail "no main window width stored"

# ---- the next start reads it back ----
start_copy
again=$last_pid
wait_until "the restarted copy's main window" has_window "$again"
[ "$(xdotool getwindowname "$(window_of "$again")" | awk '{ print $2 }')" = "$mmsi" ] ||
    fail "the restarted copy does not use the stored MMSI $mmsi"
close_copy "$again"

# ---- the settings dialog: a new MMSI and another version reach the controller at once ----
window_named() {
    xdotool search --all --pid "$1" --name "$2" 2>/dev/null | head -n1
}
start_copy /EXTRAS
settings=$last_pid
wait_until "the copy for the settings" has_window "$settings"
main=$(window_of "$settings")
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool mousemove --window "$main" 300 290 click 1
xdotool key --delay 50 m Return
shot calls_before
xdotool key --delay 50 alt+e
wait_until "the settings dialog" sh -c "[ -n \"\$(xdotool search --all --pid $settings --name '^Einstellungen$' 2>/dev/null)\" ]"
dialog=$(window_named "$settings" '^Einstellungen$')
xdotool windowfocus --sync "$dialog" 2>/dev/null
# The MMSI entry has the focus: the digits replace what it holds; Tab leads to the version
# list, where Home chooses its first line (version 5, without Distress Relay; a repeated key
# chooses the same), and Return is OK.
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 244123450
xdotool key --delay 50 Tab Home Return
wait_until "the new caption" sh -c "[ -n \"\$(xdotool search --all --pid $settings --name '^Kolvra4   244123450$' 2>/dev/null)\" ]"
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool mousemove --window "$main" 300 290 click 1
xdotool key --delay 50 m m Return
shot calls_after
cmp -s "$work/calls_before.png" "$work/calls_after.png" &&
    fail "DSC CALLS did not change with the version"
echo "ok: the settings dialog changes the caption and the DSC CALLS menu at once"
window_of() {
    xdotool search --all --pid "$1" --name '^Kolvra4   244123450$' 2>/dev/null | head -n1
}
close_copy "$settings"
start_copy
restarted=$last_pid
wait_until "the restart with the new settings" has_window "$restarted"
close_copy "$restarted"
tr -d '\r' <"$data/Kolvra_1.ini" | grep -qx "Version=5" || fail "Version=5 not stored"

echo "PASS: end-to-end"
exit 0
