#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# Every tracked source, script, CMake file, form, resource collection,
# desktop entry, XML file and manual page starts with its licence line and
# the copyright line, in its own comment syntax, within three lines of the
# top (after any shebang, XML declaration or manual-page title). Images,
# Markdown, the licence texts and fuzz inputs are left out. A file type
# with no rule fails the check, so that none slips through unnoticed.
# scripts/add-licence-headers.sh writes what this checks.
#
#   check_licence_headers.sh SOURCE_DIR      (exit 77: not a git checkout)
set -uo pipefail
cd "$1" || exit 1
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "check_licence_headers: not a git checkout"; exit 77; }
. scripts/licence-header-rules.sh

checked=0
bad=()
while IFS= read -r file; do
    [ -f "$file" ] || continue
    style=$(licence_comment_style "$file")
    case "$style" in
        none) continue ;;
        unknown) bad+=("$file: no rule for this kind of file (scripts/licence-header-rules.sh)"); continue ;;
    esac
    before=$(licence_lines_before_header "$file" "$style")
    top=$(head -n $((before + 3)) "$file" | tail -n +$((before + 1)))
    licence=$(licence_comment "$style" "SPDX-License-Identifier: $(licence_id "$file")")
    copyright=$(licence_comment "$style" "$LICENCE_COPYRIGHT")
    missing=()
    grep -qxF -- "$licence" <<<"$top" || missing+=("'$licence'")
    grep -qxF -- "$copyright" <<<"$top" || missing+=("'$copyright'")
    [ ${#missing[@]} = 0 ] || bad+=("$file: no ${missing[*]}")
    checked=$((checked + 1))
done < <(git ls-files)

if [ ${#bad[@]} -gt 0 ]; then
    printf 'check_licence_headers: %s\n' "${bad[@]}" >&2
    echo "check_licence_headers: ${#bad[@]} of $checked files lack their header; scripts/add-licence-headers.sh adds it" >&2
    exit 1
fi
echo "check_licence_headers: $checked files carry their licence and copyright lines"
