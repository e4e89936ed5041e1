#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Formats the C++ sources of the tree with clang-format and .clang-format.
#
#   format.sh           rewrite the files in place
#   format.sh --check   change nothing; list the files that differ, exit 1
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=
for candidate in clang-format-14 clang-format; do
    command -v "$candidate" >/dev/null && { formatter=$candidate; break; }
done
[ -n "$formatter" ] || { echo "format: clang-format is not installed (apt-get install clang-format)" >&2; exit 2; }

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || exit 0

if [ "${1:-}" = --check ]; then
    differing=()
    for file in "${files[@]}"; do
        "$formatter" --style=file "$file" | cmp -s - "$file" || differing+=("$file")
    done
    if [ ${#differing[@]} -gt 0 ]; then
        echo "format: ${#differing[@]} file(s) differ from .clang-format; run scripts/format.sh:" >&2
        printf '  %s\n' "${differing[@]}" >&2
        exit 1
    fi
    echo "format: ${#files[@]} files follow .clang-format"
else
    "$formatter" --style=file -i "${files[@]}"
fi
