#!/bin/bash
# Fails when translations/*.ts is not complete and up to date: a text of the sources that the
# .ts lacks (lupdate over the sources into a copy changes it), a translation that is empty,
# unfinished, vanished or obsolete.
#   scripts/check_translations.sh [LUPDATE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$root"/translations/*.ts; do
    name=$(basename "$ts")
    cp "$ts" "$work/$name"
    "$root/scripts/update_translations.sh" "$lupdate" "$work/$name" >"$work/lupdate.log" 2>&1 || {
        cat "$work/lupdate.log"
        echo "$name: lupdate failed"
        exit 1
    }
    if ! cmp -s "$ts" "$work/$name"; then
        echo "$name is out of date with the sources (run scripts/update_translations.sh):"
        diff -u "$ts" "$work/$name" | head -n 40 || true
        status=1
    fi
    if grep -n -E 'type="(unfinished|vanished|obsolete)"' "$ts"; then
        echo "$name: translations unfinished, vanished or obsolete (above)"
        status=1
    fi
    if grep -n -E '<translation( [^>]*)?(/>|></translation>)' "$ts"; then
        echo "$name: empty translations (above)"
        status=1
    fi
done
exit $status
