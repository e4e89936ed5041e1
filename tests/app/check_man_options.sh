#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# A program's --help and its manual page list the same options: every
# option --help shows is an entry of the page's OPTIONS section, and every
# entry there is one --help shows. Every environment variable --help names
# is described in the page's ENVIRONMENT section. Runs the program without
# a display or a network (--help opens neither).
#
#   check_man_options.sh PROGRAM PAGE.scd
set -uo pipefail
program=$1
page=$2
fail() { echo "check_man_options: $*" >&2; exit 1; }
[ -f "$page" ] || fail "no manual page $page"
if [ "$(id -u)" = 0 ]; then isolate=(unshare -n); else isolate=(unshare -rn); fi
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "${isolate[@]}" "$program" --help) || fail "$program --help failed"

# Options in --help: the indented lines that start with a dash, as
# "  -h, --help  Text" or "  --wait <seconds>  Text".
help_options=$(grep -E '^ +-' <<<"$help" | sed -E 's/^ +//; s/  .*//' |
               grep -oE '(^|[ ,])--?[[:alnum:]][[:alnum:]-]*' | tr -d ' ,' | sort -u)
[ -n "$help_options" ] || fail "$program --help lists no option"
# Entries of the page's OPTIONS section: lines like "*-h*, *--help*".
section() { awk -v name="$1" '/^# /{inside = ($0 == "# " name)} inside' "$page"; }
page_options=$(section OPTIONS | grep -E '^\*-' | grep -oE '\*--?[[:alnum:]][[:alnum:]-]*\*' | tr -d '*' | sort -u)

missing=$(comm -23 <(echo "$help_options") <(echo "$page_options"))
extra=$(comm -13 <(echo "$help_options") <(echo "$page_options"))
[ -z "$missing" ] || fail "options in --help but not in $(basename "$page"): $(echo $missing)"
[ -z "$extra" ] || fail "options in $(basename "$page") but not in --help: $(echo $extra)"

# Environment variables --help names (upper-case words with an underscore,
# on the lines of its "Environment:" block).
help_variables=$(awk '/^Environment:/{inside = 1; next} /^[^ ]/{inside = 0} inside' <<<"$help" |
                 grep -oE '\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\b' | sort -u)
page_variables=$(section ENVIRONMENT | grep -oE '^\*[A-Z][A-Z0-9_]*\*' | tr -d '*' | sort -u)
undocumented=$(comm -23 <(echo "$help_variables") <(echo "$page_variables"))
[ -z "$undocumented" ] || fail "variables in --help but not in $(basename "$page")'s ENVIRONMENT: $(echo $undocumented)"

echo "$(basename "$program") --help and $(basename "$page") list the same options:" $help_options
