#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# Gives every tracked file that should carry one the licence header: an
# SPDX licence line and a copyright line, in the file's comment syntax,
# after any shebang, XML declaration or manual-page title. A file that has
# the licence line gets the copyright line beneath it. Running it again
# changes nothing.
#
#   add-licence-headers.sh [FILE...]     (default: every tracked file)
#
# The rules are in scripts/licence-header-rules.sh; the suite checks them
# (tests/packaging/check_licence_headers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/licence-header-rules.sh

files=("$@")
[ ${#files[@]} -gt 0 ] || mapfile -t files < <(git ls-files)

work=$(mktemp)
trap 'rm -f "$work"' EXIT
# Writes lines into `file` after its first `after` lines, keeping the
# file's own mode (scripts stay executable).
insert_lines() {
    local file=$1 after=$2
    shift 2
    { head -n "$after" "$file"; printf '%s\n' "$@"; tail -n "+$((after + 1))" "$file"; } >"$work"
    cat "$work" >"$file"
}

changed=0
unknown=0
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    style=$(licence_comment_style "$file")
    case "$style" in
        none) continue ;;
        unknown) echo "add-licence-headers: no rule for $file (scripts/licence-header-rules.sh)" >&2
                 unknown=1; continue ;;
    esac
    licence=$(licence_comment "$style" "SPDX-License-Identifier: $(licence_id "$file")")
    copyright=$(licence_comment "$style" "$LICENCE_COPYRIGHT")
    before=$(licence_lines_before_header "$file" "$style")
    # Where the licence line is, if anywhere near the top.
    at=$(head -n $((before + 3)) "$file" | grep -nxF -- "$licence" | head -n 1 | cut -d: -f1 || true)
    if [ -n "$at" ]; then
        head -n $((before + 3)) "$file" | grep -qxF -- "$copyright" && continue
        insert_lines "$file" "$at" "$copyright"
    else
        if head -n 10 "$file" | grep -q 'SPDX-License-Identifier'; then
            echo "add-licence-headers: $file names a licence in another form: left as it is" >&2
            unknown=1
            continue
        fi
        next=$(sed -n "$((before + 1))p" "$file")
        if [ -n "$next" ]; then
            insert_lines "$file" "$before" "$licence" "$copyright" ""
        else
            insert_lines "$file" "$before" "$licence" "$copyright"
        fi
    fi
    echo "$file"
    changed=$((changed + 1))
done
echo "add-licence-headers: $changed file(s) changed" >&2
exit "$unknown"
