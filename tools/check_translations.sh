#!/bin/bash
# Fails when a text the windows show is missing from a translation or unfinished there, or when a
# translation still holds a text no window shows any more: lupdate runs over the sources into copies
# of both translation files, and the copies must come out finished and unchanged.
#
#   check_translations.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate="$1"
root="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$root"/translations/zeridud_*.ts; do
    cp "$ts" "$work/"
    copy="$work/$(basename "$ts")"
    "$lupdate" -silent -locations none -I "$root/src" "$root/src/ui" "$root/src/app" -ts "$copy" >/dev/null
    if grep -q 'type="unfinished"' "$copy"; then
        echo "$(basename "$ts"): no translation for:" >&2
        grep -B2 'type="unfinished"' "$copy" | grep -o '<source>.*</source>' >&2
        status=1
    fi
    if grep -q 'type="vanished"\|type="obsolete"' "$copy"; then
        echo "$(basename "$ts"): texts no window shows any more:" >&2
        grep -B2 'type="vanished"\|type="obsolete"' "$copy" | grep -o '<source>.*</source>' >&2
        status=1
    fi
done
exit $status
