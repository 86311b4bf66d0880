#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every translation is complete and up to date: lupdate, run over the
# sources, finds no text a translation lacks, and none it no longer needs.
#   translations_test.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ts in "$root"/translations/*.ts; do
    name=$(basename "$ts")
    cp "$ts" "$work/$name"
    (cd "$root" && "$lupdate" -no-obsolete -locations none -I "$root" toolkit drawing maps ui app -ts "$work/$name") >"$work/lupdate.log" 2>&1 ||
        { cat "$work/lupdate.log" >&2; exit 1; }
    if grep -q 'type="unfinished"' "$work/$name"; then
        echo "FAIL: $name lacks translations of:" >&2
        grep -B1 'type="unfinished"' "$work/$name" | grep '<source>' >&2
        exit 1
    fi
    cmp -s "$ts" "$work/$name" ||
        { diff "$ts" "$work/$name" >&2; echo "FAIL: $name is not up to date: cmake --build build --target update_translations" >&2; exit 1; }
done
echo "translations: 1 passed, 0 failed"
