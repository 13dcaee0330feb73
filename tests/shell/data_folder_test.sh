#!/usr/bin/env bash
# A data folder the program cannot write: the real program (offscreen) says that the data
# folder cannot be written, with the folder and the reason, and never that it runs twice
# already: on a read-only disk (a tmpfs mounted read-only in a mount namespace of this test)
# and for a second user on a folder a `sudo brelvan-sim` left to root (runuser). Only two
# running copies make a third start say "Programm ist bereits zweimal gestartet.".
#   data_folder_test.sh PROGRAM
# A case that this machine cannot set up is skipped with a message; exit code 77 when none
# could run.
set -uo pipefail

program=$(realpath "${1:?usage: data_folder_test.sh PROGRAM}")
if [ -z "${BRELVAN_DATA_FOLDER_INSIDE:-}" ]; then
    export BRELVAN_DATA_FOLDER_INSIDE=1
    if unshare --mount --propagation private true 2>/dev/null; then
        exec unshare --mount --propagation private "$0" "$program"
    fi
    export BRELVAN_NO_MOUNTS=1
fi

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    umount "$work/disk" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
ran=0

fail() {
    echo "FAIL: $*"
    [ -s "$work/run.log" ] && { echo "--- the program's output"; cat "$work/run.log"; }
    exit 1
}

# Starts the program (with the command before it, if any) on the application-data folder $1
# and waits up to 30 s until its error output holds the text $2; then ends it (its message
# box would wait for a click). Fails when the text never came or "zweimal" came instead.
told() {
    local appdata=$1 text=$2
    shift 2
    env XDG_DATA_HOME="$appdata" "$@" "$program" >"$work/run.log" 2>&1 &
    local pid=$!
    for _ in $(seq 600); do
        grep -qF "$text" "$work/run.log" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    grep -qF "$text" "$work/run.log" || fail "the program did not say: $text"
    if [ "$text" != "Programm ist bereits zweimal gestartet." ] &&
        grep -q "zweimal" "$work/run.log"; then
        fail "the program said it runs twice already"
    fi
}

# ---- a read-only disk, with the lock files of an earlier run on it ----
if [ -z "${BRELVAN_NO_MOUNTS:-}" ] && mkdir -p "$work/disk" &&
    mount -t tmpfs -o size=1m tmpfs "$work/disk" 2>/dev/null; then
    mkdir -p "$work/disk/Brelvan-Sim"
    : >"$work/disk/Brelvan-Sim/Tesmor.001"
    : >"$work/disk/Brelvan-Sim/Tesmor.002"
    mount -o remount,ro "$work/disk" || fail "the tmpfs cannot be made read-only"
    told "$work/disk" \
        "Der Datenordner \"$work/disk/Brelvan-Sim\" kann nicht beschrieben werden: Read-only file system"
    echo "ok: a read-only data folder is told with its reason"
    ran=$((ran + 1))
else
    echo "SKIP (read-only disk): no tmpfs can be mounted here"
fi

# ---- a second user on root's folder ----
if [ "$(id -u)" = 0 ] && command -v runuser >/dev/null && id nobody >/dev/null 2>&1 &&
    runuser -u nobody -- test -x "$program"; then
    mkdir -p "$work/roots/Brelvan-Sim"
    chmod 755 "$work/roots" "$work/roots/Brelvan-Sim"
    : >"$work/roots/Brelvan-Sim/Tesmor.001"
    told "$work/roots" \
        "Der Datenordner \"$work/roots/Brelvan-Sim\" kann nicht beschrieben werden: Permission denied" \
        runuser -u nobody --
    echo "ok: a folder of another user is told with its reason"
    ran=$((ran + 1))
else
    echo "SKIP (second user): needs root, runuser, the user nobody and a program nobody may run"
fi

# ---- two copies running: the third start ----
mkdir -p "$work/own"
for n in 1 2; do
    XDG_DATA_HOME="$work/own" "$program" >"$work/copy$n.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        ls -l "/proc/$!/fd" 2>/dev/null | grep -q "Tesmor.00$n" && break
        sleep 0.05
    done
done
told "$work/own" "Programm ist bereits zweimal gestartet."
echo "ok: only two running copies keep a third out"
ran=$((ran + 1))

echo "PASS: $ran cases of the data folder"
exit 0
