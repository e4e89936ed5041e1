#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Brings every translation under translations/ up to date with the texts of
# the sources (lupdate, from Debian's qt6-l10n-tools): new texts are added
# as unfinished, texts gone from the code are dropped. Translate the
# unfinished entries with Qt Linguist (`linguist translations/X.ts`, Debian
# qt6-tools-dev-tools) or any .ts editor; the build turns each .ts into the
# .qm the programs carry.
#
#   update-translations.sh [LANGUAGE...]   e.g. "de" or "fr"; a language
#                                          without a .ts file gets a new one
#   update-translations.sh /path/X.ts      that file instead (an absolute
#                                          path), e.g. a scratch copy
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=
for candidate in /usr/lib/qt6/bin/lupdate lupdate6 lupdate; do
    command -v "$candidate" >/dev/null && { lupdate=$candidate; break; }
done
[ -n "$lupdate" ] || { echo "update-translations: lupdate is not installed (apt-get install qt6-l10n-tools)" >&2; exit 2; }

files=()
for language in "$@"; do
    case "$language" in
        *.ts) files+=("$language") ;;
        *) files+=("translations/nivo-darura_${language}.ts") ;;
    esac
done
[ ${#files[@]} -gt 0 ] || mapfile -t files < <(ls translations/*.ts)
[ ${#files[@]} -gt 0 ] || { echo "update-translations: no translations/*.ts; name a language, e.g. de" >&2; exit 2; }

# The programs' own sources only: the tests' texts are not shown to users.
# (lupdate's C++ reader notes every out-of-class definition; that is noise.)
output=$("$lupdate" -locations relative -no-obsolete -source-language en \
    app cli core frontend gui -ts "${files[@]}" 2>&1) || { echo "$output" >&2; exit 1; }
grep -v 'Ignoring definition of undeclared qualified class' <<<"$output" || true
