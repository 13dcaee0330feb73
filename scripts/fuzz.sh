#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build folder (configured with -DBRELVAN_FUZZ=ON), all at
# once, each seeded with the inputs brelvan-fuzz-seeds writes with the program's own writers.
#   fuzz.sh BUILD time SECONDS   each target for SECONDS; what it finds stays in BUILD/corpus
#   fuzz.sh BUILD short          each target for a fixed number of inputs from a fixed seed,
#                                in a fresh corpus (the run of make test)
# Prints the executions of every target and their total; fails when any target found a
# crash, a hang or a broken check, and names the input that did it (in BUILD/artifacts).
set -uo pipefail

build=${1:?usage: fuzz.sh BUILD time SECONDS | fuzz.sh BUILD short}
mode=${2:?usage: fuzz.sh BUILD time SECONDS | fuzz.sh BUILD short}
seconds=${3:-60}
build=$(cd "$build" && pwd)

# The longest input of a target, and its number of inputs in the short run (a few seconds
# each on one core).
max_len() {
    case $1 in
        call_log_file) echo 9000 ;;
        config_file) echo 16384 ;;
        controller) echo 1024 ;;
        *) echo 4096 ;;
    esac
}
# The controller learns little from short key sequences: its inputs may be long from the start.
extra_flags() {
    case $1 in
        controller) echo -len_control=0 ;;
    esac
}
short_runs() {
    case $1 in
        call_log_file) echo 6000 ;;
        config_file) echo 600 ;;
        controller) echo 4000 ;;
        ether_poll) echo 20000 ;;
        *) echo 50000 ;;
    esac
}

seeds="$build/seeds"
rm -rf "$seeds"
"$build/tests/fuzz/brelvan-fuzz-seeds" "$seeds" || { echo "fuzz: the seeds were not written"; exit 1; }
mkdir -p "$build/artifacts" "$build/logs"
work=""
if [ "$mode" = short ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

targets=()
while read -r name; do
    [ -n "$name" ] && targets+=("$name")
done <"$build/fuzz_targets.txt"

pids=()
for name in "${targets[@]}"; do
    if [ "$mode" = short ]; then
        corpus="$work/$name"
        limit=(-runs="$(short_runs "$name")" -seed=1)
    else
        corpus="$build/corpus/$name"
        limit=(-max_total_time="$seconds")
    fi
    mkdir -p "$corpus"
    "$build/tests/fuzz/fuzz_$name" "$corpus" "$seeds/$name" "${limit[@]}" \
        -max_len="$(max_len "$name")" $(extra_flags "$name") -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" >"$build/logs/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
total=0
for i in "${!targets[@]}"; do
    name=${targets[$i]}
    wait "${pids[$i]}"
    code=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
    runs=${runs:-0}
    total=$((total + runs))
    if [ "$code" -ne 0 ]; then
        failed=1
        printf '%-16s %10s executions  FAILED (exit %d)\n' "$name" "$runs" "$code"
        grep -E 'ERROR|fuzz check failed|SUMMARY|Test unit written' "$build/logs/$name.log" | head -n 10
    else
        printf '%-16s %10s executions  0 crashes\n' "$name" "$runs"
    fi
done
printf '%-16s %10s executions\n' "all targets" "$total"
if [ "$failed" -ne 0 ]; then
    echo "fuzz: a target failed; the whole output is in $build/logs"
    exit 1
fi
