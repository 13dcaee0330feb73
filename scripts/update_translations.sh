#!/bin/bash
# Brings translations/*.ts up to date with the sources: lupdate over every file outside tests/
# and the build folders that marks texts for translation (tr(), QT_TR_NOOP, QT_TRANSLATE_NOOP,
# QCoreApplication::translate), whatever folder it is in. Existing translations are kept, a
# new text is added as unfinished, a text no longer in the sources is dropped.
#   scripts/update_translations.sh [LUPDATE] [TS_FILE...]
# Without TS files every translations/*.ts is updated. translation_sources lists the files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${1:-}
[ -n "$lupdate" ] && shift
if [ -z "$lupdate" ]; then
    lupdate=$(command -v lupdate6 || true)
    [ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
fi

# The sources of the checkout (without git: every .cpp and .h below the root).
source_files() {
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$root" ls-files -co --exclude-standard -- '*.cpp' '*.h'
    else
        (cd "$root" && find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||')
    fi
}

translation_sources() {
    (cd "$root" && source_files |
        grep -v -E '^(tests|build[^/]*|bench|tests/fuzz)/' |
        while read -r file; do
            [ -f "$file" ] || continue
            if grep -q -E '\btr\(|QT_TR_NOOP|QT_TRANSLATE_NOOP|QCoreApplication::translate\(' "$file"; then
                echo "$root/$file"
            fi
        done)
}

if [ $# -eq 0 ]; then
    set -- "$root"/translations/*.ts
fi
list=$(mktemp)
trap 'rm -f "$list"' EXIT
translation_sources >"$list"
for ts in "$@"; do
    "$lupdate" -silent -no-obsolete -locations none -I "$root" -source-language de -target-language \
        "$(basename "$ts" .ts | sed 's/^[^_]*_//')" @"$list" -ts "$ts"
done
