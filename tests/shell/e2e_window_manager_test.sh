#!/usr/bin/env bash
# The real program under a real window manager (openbox) on a 1366x768 screen, as on a
# classroom laptop:
# - at the first start (no stored place) the main window, 848 pixels high as designed, is
#   fitted into the screen's room for windows with its frame: the frame's top and bottom
#   (title bar and border as the window manager reports them) lie within the work area;
# - instance 2 beside it likewise;
# - the reset dialog asks the window manager for a title bar and border only (the Motif hints:
#   decorations border and title, function move) and is of fixed size, so that no window
#   manager offers to maximise or resize it.
#   e2e_window_manager_test.sh PROGRAM
# Exit code 77 (skipped) when Xvfb, xdotool, xprop, xwininfo or openbox is missing.
set -uo pipefail
program=${1:?usage: e2e_window_manager_test.sh PROGRAM}
for tool in openbox xprop xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
screen_size=1366x768x24
# shellcheck source=e2e_common.sh
. "$(dirname "$0")/e2e_common.sh"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
wait_until "the work area" sh -c 'xprop -root _NET_WORKAREA | grep -q "= "'
# The room for windows: x, y, width, height of the first desktop.
read -r _ area_top _ area_height _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g')

# The frame's top and bottom of a window: its client area on the screen and the frame around
# it (left, right, top, bottom) as the window manager reports it. Empty while not known.
frame_edges() {
    local window=$1 extents y height
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    [ -n "$extents" ] || return 1
    read -r _ _ top bottom <<<"$extents"
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
    height=$(xwininfo -id "$window" | awk '$1 == "Height:" { print $2 }')
    echo "$((y - top)) $((y + height + bottom)) $top $bottom"
}
# Whether the whole frame of the window lies within the work area.
frame_inside() {
    local edges
    edges=$(frame_edges "$1") || return 1
    read -r frame_top frame_bottom top bottom <<<"$edges"
    [ "$top" -gt 0 ] && [ "$frame_top" -ge "$area_top" ] &&
        [ "$frame_bottom" -le $((area_top + area_height)) ]
}
# The main window's place must hold: asked again a second later it is the same.
settled_inside() {
    local window=$1 name=$2 before after
    wait_until "the frame of $name within the screen's $area_height pixels" frame_inside "$window"
    before=$(frame_edges "$window")
    sleep 1
    after=$(frame_edges "$window")
    [ "$before" = "$after" ] || fail "$name moved on after its fit: $before, then $after"
    frame_inside "$window" || fail "$name left the screen after its fit: $after"
}

ok=0
failed=0
pass() {
    ok=$((ok + 1))
    echo "ok: $*"
}

# ---- first start: the main window as designed, fitted with its frame ----
start_copy
first=$last_pid
wait_until "the main window of instance 1" has_window "$first"
main1=$(window_of "$first")
settled_inside "$main1" "the main window of instance 1"
pass "instance 1's main window with its frame ($(frame_edges "$main1" | cut -d' ' -f1,2)) within 0..$area_height"

start_copy
second=$last_pid
wait_until "the main window of instance 2" has_window "$second"
main2=$(window_of "$second")
settled_inside "$main2" "the main window of instance 2"
pass "instance 2's main window with its frame within the screen too"

# ---- the reset dialog: title bar and border only ----
xdotool windowfocus --sync "$main1" 2>/dev/null
xdotool key --delay 100 alt+e
wait_until "the settings dialog" sh -c "xdotool search --onlyvisible --all --pid $first --name '^Einstellungen$' >/dev/null 2>&1"
settings=$(xdotool search --onlyvisible --all --pid "$first" --name '^Einstellungen$' | head -n1)
# From the MMSI field: the version list, the UTC spinner, GPS, the colour, then "Reset".
xdotool windowactivate --sync "$settings" 2>/dev/null
xdotool key --delay 100 Tab Tab Tab Tab Tab space
wait_until "the reset dialog" sh -c "xdotool search --onlyvisible --all --pid $first --name '^Reset$' >/dev/null 2>&1"
reset=$(xdotool search --onlyvisible --all --pid "$first" --name '^Reset$' | head -n1)
wait_until "the window manager's actions for the reset dialog" sh -c \
    "xprop -id $reset _NET_WM_ALLOWED_ACTIONS | grep -q '= '"
hints=$(xprop -id "$reset" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
# flags: functions and decorations given; functions: move; decorations: border and title.
if [ "$hints" = "0x3, 0x4, 0xa, 0x0, 0x0" ]; then
    pass "the reset dialog asks for a title bar and border only (Motif hints $hints)"
else
    echo "FAIL: the reset dialog's Motif hints are '$hints', not title bar and border only"
    failed=$((failed + 1))
fi
actions=$(xprop -id "$reset" _NET_WM_ALLOWED_ACTIONS)
if grep -q -e _NET_WM_ACTION_MAXIMIZE -e _NET_WM_ACTION_RESIZE <<<"$actions"; then
    echo "FAIL: the window manager offers to maximise or resize the reset dialog: $actions"
    failed=$((failed + 1))
else
    pass "no maximise and no resize for the reset dialog"
fi
xdotool windowactivate --sync "$reset" 2>/dev/null
xdotool key Escape
wait_until "the reset dialog to close" sh -c "! xdotool search --onlyvisible --all --pid $first --name '^Reset$' >/dev/null 2>&1"
xdotool windowactivate --sync "$settings" 2>/dev/null
xdotool key Escape
wait_until "the settings dialog to close" sh -c "! xdotool search --onlyvisible --all --pid $first --name '^Einstellungen$' >/dev/null 2>&1"

close_copy "$second"
close_copy "$first"
echo "window manager: $ok passed, $failed failed"
[ "$failed" -eq 0 ]
