#!/usr/bin/env bash
# Two trainees with accounts of their own on one exchange folder, each with the usual umask
# 022: the first one's copy makes AETER.DAT, and the second one's copy still hears, sends and
# empties it. Two folders as a classroom has them: one writable by the class's group with the
# set-group-ID bit, and one writable by all with the sticky bit (a /tmp of the class).
#   two_users_test.sh PEER
# PEER is brelvan-ether-peer. Needs root to make the two accounts and their group (useradd,
# groupadd, runuser); exit code 77 (skipped) where they cannot be made.
set -uo pipefail

peer_program=${1:?usage: two_users_test.sh PEER}

skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" = 0 ] || skip "not root: no second user account can be made here"
for tool in useradd groupadd userdel groupdel runuser; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing: no second user account"
done

tag=$$
class=brelvan-class-$tag
user_a=brelvan-a-$tag
user_b=brelvan-b-$tag
work=$(mktemp -d)
cleanup() {
    jobs -p | xargs -r kill 2>/dev/null
    wait 2>/dev/null
    userdel "$user_a" 2>/dev/null
    userdel "$user_b" 2>/dev/null
    groupdel "$class" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
groupadd "$class" || skip "groupadd failed: no group for the class"
for user in "$user_a" "$user_b"; do
    useradd -M -N -g "$class" -s /usr/sbin/nologin "$user" || skip "useradd $user failed"
done

fail() {
    echo "FAIL: $*"
    exit 1
}

# The program where both accounts may run it.
chmod 0755 "$work"
cp "$peer_program" "$work/peer"
chmod 0755 "$work/peer"
# peer USER ARGS...: the program as that user, with umask 022.
peer() {
    local user=$1
    shift
    runuser -u "$user" -- sh -c 'umask 022; exec "$0" "$@"' "$work/peer" "$@"
}
mmsi_a=211000010
mmsi_b=211000020
mode_of() { stat -c %a "$1"; }
size_of() { stat -c %s "$1"; }

echo "fs.protected_regular = $(cat /proc/sys/fs/protected_regular 2>/dev/null || echo unknown)"

check_folder() {
    local folder=$1 file_mode=$2
    local dat=$folder/AETER.DAT
    echo "--- $folder (mode $(mode_of "$folder"))"

    peer "$user_a" "$folder" "$mmsi_a" open >/dev/null || fail "the first trainee's copy did not open"
    [ "$(mode_of "$dat")" = "$file_mode" ] ||
        fail "AETER.DAT was made with mode $(mode_of "$dat"), not $file_mode"
    [ "$(mode_of "$folder/AETER.IDX")" = "$file_mode" ] ||
        fail "AETER.IDX was made with mode $(mode_of "$folder/AETER.IDX"), not $file_mode"
    [ "$(stat -c %U "$dat")" = "$user_a" ] || fail "AETER.DAT is not the first trainee's"
    echo "ok: made by the first trainee with mode $file_mode"

    # The first trainee's copy listens; the second one's opens (and may not empty the file
    # the first holds) and sends to it.
    peer "$user_a" "$folder" "$mmsi_a" listen 20 >"$work/listen.out" 2>&1 &
    local listener=$!
    for _ in $(seq 100); do
        grep -q '^open 1$' "$work/listen.out" && break
        sleep 0.1
    done
    grep -q '^open 1$' "$work/listen.out" || fail "the listening copy did not open the ether"
    local sent
    sent=$(peer "$user_b" "$folder" "$mmsi_b" send "$mmsi_a") ||
        fail "the second trainee's copy could not send: $(tail -n1 <<<"$sent")"
    [ "$(head -n1 <<<"$sent")" = "open 1" ] || fail "the second trainee's copy hears nothing"
    wait "$listener" || fail "the first trainee's copy did not hear the call: $(cat "$work/listen.out")"
    grep -q "^heard $mmsi_b\$" "$work/listen.out" || fail "heard: $(cat "$work/listen.out")"
    [ "$(size_of "$dat")" = 136 ] || fail "AETER.DAT holds $(size_of "$dat") bytes, not the call"
    echo "ok: the second trainee's call reached the first trainee's copy"

    # Nobody holds the file now: the second trainee's copy, starting first, empties it.
    peer "$user_b" "$folder" "$mmsi_b" open >/dev/null || fail "the second trainee's copy did not open"
    [ "$(size_of "$dat")" = 0 ] || fail "the second trainee's copy did not empty the first's file"
    echo "ok: the second trainee's copy emptied the file the first one made"
}

mkdir "$work/class" "$work/all"
chgrp "$class" "$work/class"
chmod 2770 "$work/class"
chmod 1777 "$work/all"
check_folder "$work/class" 660
check_folder "$work/all" 666

echo "PASS: two user accounts on one exchange folder"
exit 0
