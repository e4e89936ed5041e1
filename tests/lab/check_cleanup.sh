#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# The lab removes its namespaces and every process in them when its
# command ends, when it is interrupted, terminated or hung up, and, through
# its watchdog, when it is killed outright.
set -u
# Job control: a background lab must not start with SIGINT ignored.
set -m
lab="$(dirname "$0")/netlab.sh"
[ "$(id -u)" = 0 ] || { echo "check_cleanup: needs root" >&2; [ -n "${CI:-}" ] && exit 1; exit 77; }

marker="lab-cleanup-$$"
ours() { ip netns list 2>/dev/null | grep -c "^nd-.*-$1-" ; }
fail() { echo "check_cleanup: $*" >&2; exit 1; }

"$lab" run true || fail "a plain run failed"
for signal in INT TERM HUP KILL; do
    # A command that would outlive the lab if nobody killed it.
    "$lab" run bash -c "exec -a $marker-$signal sleep 60" &
    pid=$!
    for _ in $(seq 50); do [ "$(ours "$pid")" -ge 1 ] && break; sleep 0.1; done
    [ "$(ours "$pid")" -ge 1 ] || fail "no lab came up for $signal"
    sleep 0.3
    kill -"$signal" "$pid"
    wait "$pid" 2>/dev/null
    for _ in $(seq 50); do [ "$(ours "$pid")" = 0 ] && ! pgrep -f "$marker-$signal" >/dev/null && break; sleep 0.1; done
    [ "$(ours "$pid")" = 0 ] || fail "namespaces left after $signal"
    ! pgrep -f "$marker-$signal" >/dev/null || fail "the command still runs after $signal"
    echo "SIG$signal: lab removed"
done
