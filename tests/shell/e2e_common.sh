# The pieces every end-to-end test uses: a virtual X server, copies of the real program
# operated with xdotool, screen copies of the LCD, and closing a copy through its menu.
# Sourced by a test script after it has set `program`. Exits with 77 (skipped) when Xvfb or
# xdotool is missing.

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
    for _ in $(seq 600); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

# The virtual screen, on a display number the server picks itself; a test may set its size
# (screen_size, width x height x depth) before sourcing this file.
Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x1024x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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
#   shot NAME [WINDOW [FILE]]: the copy of the focused window (or of WINDOW, focused first)
#   that writes FILE (default $BRELVAN_SCREEN_COPY_FILE), kept as $work/NAME.png.
shot() {
    local name=$1 window=${2:-} file=${3:-$BRELVAN_SCREEN_COPY_FILE}
    rm -f "$file"
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --delay 50 F12
    wait_until "the screen copy" test -s "$file"
    sleep 0.2  # the file is complete once the program has closed it
    cp "$file" "$work/$name.png"
}

# The steps of an Individual Call to the MMSI $1 on an M423 examination set (version 6, the
# default, where Individual Call is the second item of DSC CALLS), in the screen tool's words:
# MENU, ENT on DSC-Calls, DOWN and ENT on Individual Call, ENT on Manual Input, the nine
# digits, ENT, then ENT on the category (Routine) and on the channel (intership 08), and
# SOFT4 (CALL) on the summary.
individual_call_steps() {
    echo "MENU ENT DOWN ENT ENT $1 ENT ENT ENT SOFT4"
}

# Composes that call on copy $1 with the PC keys, as a trainee does: M for MENU, Enter for
# ENT, Down, the digits, F4 for SOFT4 (into the controller window first). From another screen
# than the main channel screen, give "m" as $3: MENU there goes back to the main screen first.
compose_individual_call() {
    local window
    window=$(window_of "$1")
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 300 290 click 1
    [ -n "${3:-}" ] && xdotool key --delay 100 "$3"
    xdotool key --delay 100 m Return Down Return Return
    xdotool type --delay 100 "$2"
    xdotool key --delay 100 Return Return Return F4
}

# Kolvra_1.ini and Kolvra_2.ini for two copies on the exchange folder $ether, with the MMSIs
# $1 and $2. The second copy's main window stands beside the first (where the standard layout
# puts instance 2), so that a click into one copy's controller never lands on the other.
configure_two_copies() {
    local n mmsi left
    mkdir -p "$ether" "$data"
    for n in 1 2; do
        mmsi=$([ "$n" = 1 ] && echo "$1" || echo "$2")
        left=$([ "$n" = 1 ] && echo 1 || echo 655)
        printf '[Computer]\r\nAeterPath=%s\r\n[CONTROLLER]\r\nMMSI=%s\r\n[WINDOWS]\r\nMAIN_left=%s\r\n' \
            "$ether" "$mmsi" "$left" >"$data/Kolvra_$n.ini"
    done
}

# Sends PC keys to the controller of the main window $1 (focused first), one every 100 ms.
keys_to() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --delay 100 "$@"
}

# The distress key's middle in a main window placed by the standard layout (the controller
# child window at 5, 5 under the menu bar): the key's rectangle (117, 177, 42, 33) on the
# 552x260 skin, scaled to the panel's client size, lies 128..170 across and 234..269 down.
# Pressing it lifts the cover and starts the countdown; the mouse holds the key down until
# distress_key_up.
distress_key_down() {
    xdotool mousemove --window "$1" 149 251 mousedown 1
}
distress_key_up() {
    xdotool mousemove --window "$1" 149 251 mouseup 1
}

# Pictures of the screen tool (one NN-STEP.png a step, at the display's own scale) for the
# steps $3, as a station of MMSI $1 with a data and exchange folder of its own shows them,
# in $work/$2; the listing in $work/$2.log.
tool_pictures() {
    local mmsi=$1 out=$work/$2 steps=$3
    mkdir -p "$out-data" "$out-ether"
    printf '[CONTROLLER]\r\nMMSI=%s\r\n' "$mmsi" >"$out-data/Kolvra_1.ini"
    QT_QPA_PLATFORM=offscreen "$screen_tool" --data "$out-data" --ether "$out-ether" \
        --out "$out" --scale 1 -e "$steps" >"$out.log" 2>&1 ||
        fail "the screen tool failed: $(cat "$out.log")"
    local name
    for name in $(grep -o 'shot [^ ]*' <<<"$steps" | cut -d' ' -f2); do
        [ -n "$(tool_picture "$name" "$2")" ] || fail "the screen tool made no picture $name"
    done
}
# The tool's picture of the step named NAME (a "shot NAME") in $work/DIR (default tool).
tool_picture() { ls "$work/${2:-tool}"/*-"$1".png 2>/dev/null | head -n1; }

# The display of a copy, screen-copied (see shot) into NAME, shows in rows FIRST..LAST, and
# in every further pair of rows given, what the tool's PICTURE shows (brelvan-picture-rows,
# given to the test as $picture_rows). Rows that show elapsed time are left out by the caller.
#   display_rows_are NAME WINDOW FILE PICTURE FIRST LAST [FIRST LAST ...]
# WINDOW may be empty (the focused window); FILE is the copy's screen-copy file.
display_rows_are() {
    local name=$1 window=$2 file=$3 picture=$4
    shift 4
    shot "$name" "$window" "$file"
    while [ $# -ge 2 ]; do
        "$picture_rows" "$work/$name.png" "$picture" "$1" "$2" >/dev/null || return 1
        shift 2
    done
}

# The bytes of a file from an offset, as one line of decimal numbers.
bytes_of() {
    od -An -tu1 -v -j "$2" -N "$3" "$1" | tr -s ' \n' ' '
}
# Record N of the exchange file $ether/AETER.DAT (136 bytes a record), COUNT bytes from
# OFFSET; entry N of a call log FILE (144 bytes an entry: the record, then its read byte).
#   record N OFFSET COUNT          entry FILE N OFFSET COUNT
record() { bytes_of "$ether/AETER.DAT" $((136 * ($1 - 1) + $2)) "$3"; }
entry() { bytes_of "$1" $((144 * ($2 - 1) + $3)) "$4"; }
# The same for a nine-character text field of a record: its length byte, then the text.
text_field() { printf '\011%s' "$1" | bytes_of /dev/stdin 0 10; }
size_of() { stat -c %s "$1" 2>/dev/null || echo missing; }
# Whether FILE has SIZE bytes now: a condition for wait_until, which asks it again each time.
size_is() { [ "$(size_of "$1")" = "$2" ]; }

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
