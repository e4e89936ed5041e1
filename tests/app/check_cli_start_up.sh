#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
# nivo-darura-cli as a user meets it, without a display and without a
# network (nothing here may open a socket): --help, --version, usage errors
# with exit 2, and a factory reset refused without --yes.
#
#   check_cli_start_up.sh PATH_TO_NIVO_DARURA_CLI
set -u
program=$1
if [ "$(id -u)" = 0 ]; then isolate=(unshare -n); else isolate=(unshare -rn); fi
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u NIVO_DARURA_PASSWORD "${isolate[@]}" "$program" "$@"; }
fail() { echo "check_cli_start_up: $*" >&2; exit 1; }

out=$(run --version 2>&1); code=$?
[ $code = 0 ] && [[ "$out" == "nivo-darura-cli (NIVO Darura) "* ]] || fail "--version: exit $code, '$out'"
out=$(run --help 2>&1); code=$?
[ $code = 0 ] || fail "--help: exit $code"
for word in discover show set restart factory-reset credentials pair unpair apply \
            NIVO_DARURA_PASSWORD NIVO_DARURA_NEW_PASSWORD NIVO_DARURA_DEFAULT_CREDENTIAL; do
    [[ "$out" == *"$word"* ]] || fail "--help does not name $word"
done
out=$(run frobnicate 2>&1 >/dev/null); code=$?
[ $code = 2 ] && [[ "$out" == *"frobnicate"* ]] || fail "an unknown command: exit $code, '$out'"
out=$(run factory-reset 10.77.0.30 2>&1 >/dev/null); code=$?
[ $code = 2 ] && [[ "$out" == *"--yes"* ]] || fail "factory-reset without --yes: exit $code, '$out'"
# No password and no terminal: a usage error before anything is sent.
out=$(run restart 10.77.0.30 --user admin 2>&1 >/dev/null </dev/null); code=$?
[ $code = 2 ] && [[ "$out" == *NIVO_DARURA_PASSWORD* ]] || fail "--user without a password: exit $code, '$out'"
echo "cli start-up: --version, --help, usage errors and the refused reset behave"
