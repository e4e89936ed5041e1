#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# The bash completion of nivo-darura-cli offers every command --help lists,
# every option each command's --help lists, the families and the formats.
# Runs the program without a network (--help opens none).
#
#   check_cli_completion.sh PROGRAM COMPLETION
set -uo pipefail
program=$1
script=$2
fail() { echo "check_cli_completion: $*" >&2; exit 1; }
if [ "$(id -u)" = 0 ]; then isolate=(unshare -n); else isolate=(unshare -rn); fi
[ "${CHECK_CLI_COMPLETION_ISOLATED:-}" = 1 ] ||
    exec env CHECK_CLI_COMPLETION_ISOLATED=1 "${isolate[@]}" "$0" "$@"

# shellcheck source=/dev/null
source "$script" || fail "$script does not load"
complete -p nivo-darura-cli >/dev/null 2>&1 || fail "$script completes no nivo-darura-cli"
offered() {
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _nivo_darura_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort -u
}
expect() { # WHAT WANTED OFFERED
    local missing
    missing=$(comm -23 <(sort -u <<<"$2") <(echo "$3"))
    [ -z "$missing" ] || fail "$1: not offered: $(echo $missing)"
}

commands=$("$program" --help | awk '/^Commands:/{inside = 1; next} /^$/{inside = 0} inside {print $1}')
[ -n "$commands" ] || fail "$program --help lists no command"
expect "commands" "$commands" "$(offered "")"
for command in $commands; do
    options=$("$program" "$command" --help | grep -E '^ +-' | grep -oE -- '--[[:alnum:]][[:alnum:]-]*')
    [ -n "$options" ] || fail "$command --help lists no option"
    expect "$command options" "$options" "$(offered "$command" "--")"
done
expect "families" "$(printf '%s\n' corvanta vortelan telvo all)" "$(offered discover --family "")"
expect "formats" "$(printf '%s\n' table json csv)" "$(offered show kvm1 --format "")"
[ "$(offered set kvm1 --format j)" = json ] || fail "a format is not completed from its start"
echo "the completion offers every command, option, family and format"
