#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# The program's start-up as a user meets it, without a display and without a
# network (nothing here may open a socket): --help, --version, an unknown
# option, and the factory-credential setting. --help also names the
# environment variables the program reads.
#
#   check_start_up.sh PATH_TO_NIVO_DARURA
set -u
program=$1
if [ "$(id -u)" = 0 ]; then isolate=(unshare -n); else isolate=(unshare -rn); fi
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }
fail() { echo "check_start_up: $*" >&2; exit 1; }

out=$(run "${isolate[@]}" "$program" --version 2>&1); code=$?
[ $code = 0 ] && [[ "$out" == "NIVO Darura "* ]] || fail "--version: exit $code, '$out'"
out=$(run "${isolate[@]}" "$program" --help 2>&1); code=$?
[ $code = 0 ] && [[ "$out" == *"--version"* ]] || fail "--help: exit $code"
for variable in NIVO_DARURA_DEFAULT_CREDENTIAL QT_LOGGING_RULES; do
    [[ "$out" == *"$variable"* ]] || fail "--help does not name $variable"
done
out=$(run "${isolate[@]}" "$program" --frobnicate 2>&1 >/dev/null); code=$?
[ $code = 1 ] && [[ "$out" == *"frobnicate"* ]] || fail "an unknown option: exit $code, '$out'"

# A factory credential too long for its field: one line naming the variable,
# the value itself never echoed.
err=$(NIVO_DARURA_DEFAULT_CREDENTIAL=s3cr3t-too-long run "${isolate[@]}" "$program" --version 2>&1 >/dev/null)
[ "$(printf '%s\n' "$err" | grep -c .)" = 1 ] || fail "expected one line on stderr, got '$err'"
[[ "$err" == *NIVO_DARURA_DEFAULT_CREDENTIAL* ]] || fail "the line does not name the variable: '$err'"
[[ "$err" != *s3cr3t* ]] || fail "the line echoes the value"
err=$(NIVO_DARURA_DEFAULT_CREDENTIAL=admin run "${isolate[@]}" "$program" --version 2>&1 >/dev/null)
[ -z "$err" ] || fail "a valid setting printed '$err'"
echo "start-up: --version, --help with the environment, unknown option and the credential setting behave"
