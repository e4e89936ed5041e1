#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Every translation is complete for the texts the sources have now: each
# .ts under translations/ is brought up to date with the sources in a
# scratch copy (by scripts/update-translations.sh), then lrelease must
# report no unfinished and no untranslated entry. A text added to the code
# but not translated fails here, as does a .ts left behind the code.
#
#   check_translations.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

lrelease=
for candidate in /usr/lib/qt6/bin/lrelease lrelease6 lrelease; do
    command -v "$candidate" >/dev/null && { lrelease=$candidate; break; }
done
[ -n "$lrelease" ] || { echo "check_translations: lrelease is not installed (qt6-l10n-tools)" >&2; exit 77; }

mapfile -t translations < <(ls "$source_dir"/translations/*.ts)
[ ${#translations[@]} -gt 0 ] || { echo "no translations in $source_dir/translations" >&2; exit 1; }

failed=0
for ts in "${translations[@]}"; do
    name=$(basename "$ts")
    cp "$ts" "$scratch/$name"
    status=0
    "$source_dir/scripts/update-translations.sh" "$scratch/$name" >"$scratch/lupdate.log" 2>&1 || status=$?
    [ "$status" = 2 ] && { cat "$scratch/lupdate.log" >&2; exit 77; } # lupdate is not installed
    [ "$status" = 0 ] || { cat "$scratch/lupdate.log" >&2; exit 1; }
    report=$("$lrelease" "$scratch/$name" -qm "$scratch/out.qm" 2>&1)
    echo "$name: $(grep -E 'Generated|Ignored' <<<"$report" | tr '\n' ' ')"
    if ! grep -qE '\(([0-9]+) finished and 0 unfinished\)' <<<"$report" || grep -q 'untranslated' <<<"$report"; then
        echo "$name is not complete: translate its unfinished entries (scripts/update-translations.sh, then linguist)" >&2
        failed=1
    fi
done
exit "$failed"
