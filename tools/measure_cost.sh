#!/usr/bin/env bash
# The program's cost against a bare Qt Widgets program (brelvan-yardstick), both measured in the
# same run on one virtual X screen of 1366x768: the memory after start and the time from the
# start to the first LCD picture on the screen (against the bare window's first picture), and
# the processor time while the radio is on and idle on its main channel screen (against the
# bare window with one empty 10-ms timer). Run by hand, not by the tests:
#   tools/measure_cost.sh [BUILD_DIR] [--program FILE] [--starts N] [--seconds S] [--rounds R]
# BUILD_DIR defaults to build; --program measures another build of the program against the same
# bare window. --starts: start runs of each program (default 10, taken in turn); --seconds:
# length of one idle measurement (default 30); --rounds: idle measurements (default 3).
# Every run of the program starts on a data folder as one session of it left it (configuration
# and call logs written at its close), as a trainee's start does. --broker URL: the program's
# ether on channel "messung" of that broker ([Ether] Broker, Channel) instead of the folder.
# Each figure is the median; a ratio is the median of the ratios of runs made side by side.
set -uo pipefail

build=build
program=""
starts=10
seconds=30
rounds=3
broker=""
while [ $# -gt 0 ]; do
    case $1 in
    --starts) starts=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --broker) broker=$2; shift 2 ;;
    -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
    *) build=$1; shift ;;
    esac
done
program=${program:-$build/shell/brelvan-sim}
bare="$build/tools/brelvan-yardstick"
for f in "$program" "$bare"; do
    [ -x "$f" ] || { echo "$f is missing: build first (cmake --build $build)"; exit 2; }
done
for tool in Xvfb /usr/bin/time; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 2; }
done

work=$(mktemp -d)
pids=()
xvfb_pid=""
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "the X server did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# No sound device: the players stay silent, as in a classroom PC without speakers.
export PULSE_SERVER="unix:$work/no-sound-server"
unset SESSION_MANAGER

# The data folder of one session: started, left running a moment, ended by SIGTERM (which
# saves as a close of the window does).
template="$work/template"
mkdir -p "$template"
XDG_DATA_HOME="$template" "$program" >"$work/template.log" 2>&1 &
template_pid=$!
pids+=("$template_pid")
for _ in $(seq 100); do [ -e "$template/Brelvan-Sim/Tesmor.001" ] && break; sleep 0.1; done
sleep 2
kill -TERM "$template_pid" 2>/dev/null
wait "$template_pid" 2>/dev/null
pids=()
[ -s "$template/Brelvan-Sim/Kolvra_1.ini" ] || { echo "the program wrote no configuration: $(cat "$work/template.log")"; exit 1; }
rm -f "$template"/Brelvan-Sim/Tesmor.00*
# A fresh copy of that data folder for one run.
session_folder() {
    rm -rf "$1" && cp -r "$template" "$1" || return 1
    [ -z "$broker" ] ||
        printf '[Ether]\r\nBroker=%s\r\nChannel=messung\r\n' "$broker" >>"$1/Brelvan-Sim/Kolvra_1.ini"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f\n", a / b; else print "-" }'; }

# One start to the first picture: wall seconds and peak resident memory (KiB), as "WALL KIB".
run_once() {
    local data=$1 begin end
    shift
    session_folder "$data"
    begin=$(date +%s%N)
    XDG_DATA_HOME="$data" BRELVAN_EXIT_AT_FIRST_LCD=1 /usr/bin/time -f '%M' -o "$work/time" \
        "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(awk -v ns="$((end - begin))" 'BEGIN { printf "%.4f", ns / 1e9 }') $(cat "$work/time")"
}

echo "start to the first picture and memory after start, $starts runs each, taken in turn"
for i in $(seq "$starts"); do
    read -r sim_wall sim_rss < <(run_once "$work/start-sim-$i" "$program")
    read -r bare_wall bare_rss < <(run_once "$work/start-bare-$i" "$bare")
    echo "$sim_wall" >>"$work/sim_wall"
    echo "$bare_wall" >>"$work/bare_wall"
    echo "$sim_rss" >>"$work/sim_rss"
    echo "$bare_rss" >>"$work/bare_rss"
    ratio "$sim_wall" "$bare_wall" >>"$work/wall_ratio"
    ratio "$sim_rss" "$bare_rss" >>"$work/rss_ratio"
done

# Processor time of a running process in nanoseconds, all its threads: the scheduler's own
# account (/proc/PID/task/*/schedstat), finer than the clock ticks of /proc/PID/stat; and
# those ticks (user + system) as well.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f\n", t }'; }
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
rss_now() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$1/status"; }

echo "idle with the radio on: $rounds rounds of $seconds s, both programs side by side"
hz=$(getconf CLK_TCK)
for r in $(seq "$rounds"); do
    session_folder "$work/idle-sim-$r"
    mkdir -p "$work/idle-bare-$r"
    XDG_DATA_HOME="$work/idle-sim-$r" "$program" >"$work/idle-sim-$r.log" 2>&1 &
    sim_pid=$!
    XDG_DATA_HOME="$work/idle-bare-$r" "$bare" --timer >"$work/idle-bare-$r.log" 2>&1 &
    bare_pid=$!
    pids+=("$sim_pid" "$bare_pid")
    sleep 5  # the start over and the main channel screen on the display
    for pid in "$sim_pid" "$bare_pid"; do
        kill -0 "$pid" 2>/dev/null || { echo "a program ended early: $(cat "$work"/idle-*-"$r".log)"; exit 1; }
    done
    rss_now "$sim_pid" >>"$work/sim_rss_idle"
    rss_now "$bare_pid" >>"$work/bare_rss_idle"
    sim_0=$(cpu_ns "$sim_pid")
    bare_0=$(cpu_ns "$bare_pid")
    sim_t0=$(ticks "$sim_pid")
    bare_t0=$(ticks "$bare_pid")
    sleep "$seconds"
    sim_cpu=$(awk -v t="$(($(cpu_ns "$sim_pid") - sim_0))" -v s="$seconds" 'BEGIN { printf "%.5f\n", t / 1e9 / s }')
    bare_cpu=$(awk -v t="$(($(cpu_ns "$bare_pid") - bare_0))" -v s="$seconds" 'BEGIN { printf "%.5f\n", t / 1e9 / s }')
    sim_tk=$(awk -v t="$(($(ticks "$sim_pid") - sim_t0))" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.5f\n", t / hz / s }')
    bare_tk=$(awk -v t="$(($(ticks "$bare_pid") - bare_t0))" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.5f\n", t / hz / s }')
    echo "$sim_cpu" >>"$work/sim_cpu"
    echo "$bare_cpu" >>"$work/bare_cpu"
    ratio "$sim_cpu" "$bare_cpu" >>"$work/cpu_ratio"
    echo "$sim_tk" >>"$work/sim_ticks"
    echo "$bare_tk" >>"$work/bare_ticks"
    ratio "$sim_tk" "$bare_tk" >>"$work/ticks_ratio"
    echo "  round $r: program $sim_cpu, bare window with timer $bare_cpu processor seconds a second" \
        "(clock ticks: $sim_tk, $bare_tk)"
    kill "$sim_pid" "$bare_pid" 2>/dev/null
    wait "$sim_pid" "$bare_pid" 2>/dev/null
    pids=()
done

printf '\n%-44s %12s %12s %8s\n' "figure (medians)" "brelvan-sim" "bare Qt" "ratio"
printf '%-44s %12s %12s %8s\n' "start to the first picture (s)" "$(median <"$work/sim_wall")" \
    "$(median <"$work/bare_wall")" "$(median <"$work/wall_ratio")"
printf '%-44s %12s %12s %8s\n' "peak memory up to the first picture (KiB)" "$(median <"$work/sim_rss")" \
    "$(median <"$work/bare_rss")" "$(median <"$work/rss_ratio")"
printf '%-44s %12s %12s %8s\n' "resident memory 5 s after start (KiB)" "$(median <"$work/sim_rss_idle")" \
    "$(median <"$work/bare_rss_idle")" \
    "$(ratio "$(median <"$work/sim_rss_idle")" "$(median <"$work/bare_rss_idle")")"
printf '%-44s %12s %12s %8s\n' "idle processor time (s per s; bare: + timer)" "$(median <"$work/sim_cpu")" \
    "$(median <"$work/bare_cpu")" "$(median <"$work/cpu_ratio")"
printf '%-44s %12s %12s %8s\n' "  the same in clock ticks of /proc/PID/stat" "$(median <"$work/sim_ticks")" \
    "$(median <"$work/bare_ticks")" "$(median <"$work/ticks_ratio")"
