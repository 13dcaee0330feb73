#!/usr/bin/env bash
# The data folder on a full disk: the real program (offscreen) is started on a small tmpfs,
# the disk is filled, and the program is asked to end (SIGTERM, which saves like a close).
# Every file the earlier run left must still be exactly as it was, no temporary file may be
# left, the program must say on its error output that it could not save and end with exit
# code 3 instead of 0; once there is room again the next run saves.
#   full_disk_test.sh PROGRAM
# Runs in a mount namespace of its own, so the tmpfs goes with it. Exit code 77 (skipped)
# where no tmpfs can be mounted (neither root nor a user namespace).
set -uo pipefail

program=$(realpath "${1:?usage: full_disk_test.sh PROGRAM}")
if [ -z "${BRELVAN_FULL_DISK_INSIDE:-}" ]; then
    export BRELVAN_FULL_DISK_INSIDE=1
    for way in "unshare --mount --propagation private" "unshare --map-root-user --mount"; do
        if $way true 2>/dev/null; then
            exec $way "$0" "$program"
        fi
    done
    echo "SKIP: no mount namespace can be made here"
    exit 77
fi

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    umount "$work/disk" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/disk"
if ! mount -t tmpfs -o size=1m tmpfs "$work/disk" 2>/dev/null; then
    echo "SKIP: no tmpfs can be mounted here"
    exit 77
fi
export XDG_DATA_HOME="$work/disk" QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
data="$XDG_DATA_HOME/Brelvan-Sim"

fail() {
    echo "FAIL: $*"
    [ -s "$work/run.log" ] && { echo "--- the program's output"; cat "$work/run.log"; }
    exit 1
}

# Starts the program, waits until it has its instance lock file open, asks it to end; sets
# $code.
run_program() {
    local began=$SECONDS
    "$program" >"$work/run.log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        # Its lock file open (trying the lock here could take it from the starting program).
        ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$data/Tesmor.001" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    code=$?
    pid=""
    echo "run: exit code $code after $((SECONDS - began)) s"
}

files="Kolvra_1.ini DISTR1.RX OTHER1.RX OTHER1.TX"

# A first run writes every file. Then the files are changed into a form the program never
# writes (LF line ends, a log of three records), so that a save would change every one.
run_program
[ "$code" -eq 0 ] || fail "the first run ended with exit code $code"
tr -d '\r' <"$data/Kolvra_1.ini" >"$work/ini" && cp "$work/ini" "$data/Kolvra_1.ini"
for log in DISTR1.RX OTHER1.RX OTHER1.TX; do
    head -c 432 "$data/$log" >"$work/log" && cp "$work/log" "$data/$log"
done
mkdir -p "$work/before"
for f in $files; do cp "$data/$f" "$work/before/$f"; done

# The disk full to the last block.
cat /dev/zero >"$data/filler" 2>/dev/null
[ "$(df --output=avail "$work/disk" | tail -n1 | tr -d ' ')" -eq 0 ] || fail "the disk is not full"

run_program
[ "$code" -eq 3 ] || fail "the run on the full disk ended with exit code $code, not 3"
grep -q "konnten nicht gespeichert werden" "$work/run.log" ||
    fail "the program did not say that it could not save"
for f in $files; do
    cmp -s "$data/$f" "$work/before/$f" || fail "$f changed on the full disk"
done
ls "$data" | grep -q '\.tmp$' && fail "temporary files were left: $(ls "$data")"
echo "ok: on the full disk every file stayed as it was and the program said so"

rm "$data/filler"
run_program
[ "$code" -eq 0 ] || fail "the run with room again ended with exit code $code"
for log in DISTR1.RX OTHER1.RX OTHER1.TX; do
    [ "$(stat -c %s "$data/$log")" -eq 7200 ] || fail "$log was not saved once there was room"
done
grep -q $'\r' "$data/Kolvra_1.ini" || fail "Kolvra_1.ini was not saved once there was room"

echo "PASS: full disk"
exit 0
