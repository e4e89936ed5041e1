#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Two-host network lab in throw-away network namespaces.
#
#   netlab.sh run <command...>
#
# Creates an "app host" (10.77.0.1/24) and a "device host" (10.77.0.2/24)
# joined by a veth pair, runs <command> inside the app host and removes both
# namespaces, and every process in them, when the command ends or the
# script is interrupted, terminated or hung up; a watchdog does the same if
# the script itself is killed outright. Nothing is ever sent through the
# machine's own interfaces: the command only sees `lo` and the lab's veth.
#
# The command gets these variables:
#   LAB_APP_NS / LAB_DEV_NS     namespace names (for `ip netns exec`, `ip -n`)
#   LAB_APP_IF / LAB_DEV_IF     veth names inside each namespace
#   LAB_APP_IP / LAB_DEV_IP     10.77.0.1 / 10.77.0.2
#
# When the lab cannot be built (not root, no `ip`, no netns support) the
# script exits 77, which CTest reports as skipped; with CI set it fails
# instead, so a CI run can never pass without the network tests.
set -u

SKIP=77
unavailable() {
    echo "netlab: network tests need the lab, which cannot run here: $*" >&2
    if [ -n "${CI:-}" ]; then
        echo "netlab: CI is set, so this is a failure, not a skip" >&2
        exit 1
    fi
    exit "$SKIP"
}

[ "${1:-}" = run ] || { echo "usage: $0 run <command...>" >&2; exit 2; }
shift
[ $# -gt 0 ] || { echo "usage: $0 run <command...>" >&2; exit 2; }

[ "$(id -u)" = 0 ] || unavailable "not running as root"
command -v ip >/dev/null 2>&1 || unavailable "the 'ip' command (iproute2) is missing"

# A lab whose script was killed outright (SIGKILL, a CI timeout) could not
# clean up after itself; its creator's pid is in its name, so sweep it now.
for stale in $(ip netns list 2>/dev/null | awk '{print $1}' | grep -E '^nd-(app|dev)-[0-9]+-[0-9]+$'); do
    owner=${stale#nd-*-}
    owner=${owner%%-*}
    if ! kill -0 "$owner" 2>/dev/null; then
        ip netns pids "$stale" 2>/dev/null | xargs -r kill -9 2>/dev/null
        ip netns del "$stale" 2>/dev/null
    fi
done

suffix="$$-$RANDOM"
APP_NS="nd-app-$suffix"
DEV_NS="nd-dev-$suffix"
APP_IF="veth-app"
DEV_IF="veth-dev"

cleanup() {
    # Killed below on purpose: no job report for it.
    [ -n "${command_pid:-}" ] && disown "$command_pid" 2>/dev/null
    ip netns pids "$APP_NS" 2>/dev/null | xargs -r kill -9 2>/dev/null
    ip netns pids "$DEV_NS" 2>/dev/null | xargs -r kill -9 2>/dev/null
    ip netns del "$APP_NS" 2>/dev/null
    ip netns del "$DEV_NS" 2>/dev/null
    return 0
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# A SIGKILL leaves no chance to clean up: a watchdog in a session of its own
# waits for this script to disappear and removes the lab then.
setsid bash -c "while kill -0 $$ 2>/dev/null; do sleep 0.5; done
    for ns in $APP_NS $DEV_NS; do ip netns pids \$ns 2>/dev/null | xargs -r kill -9 2>/dev/null; ip netns del \$ns 2>/dev/null; done" \
    </dev/null >/dev/null 2>&1 &

ip netns add "$APP_NS" 2>/dev/null || unavailable "cannot create network namespaces"
ip netns add "$DEV_NS" || exit 1

# Both ends are created directly inside their namespaces: no lab interface
# ever exists in the machine's own namespace, not even for a moment.
ip link add "$APP_IF" netns "$APP_NS" type veth peer name "$DEV_IF" netns "$DEV_NS" || exit 1

setup_host() { # ns ifname address
    ip -n "$1" link set lo up &&
    ip -n "$1" addr add "$3/24" dev "$2" &&
    ip -n "$1" link set "$2" up &&
    ip -n "$1" route add 224.0.0.0/4 dev "$2" &&
    ip -n "$1" route add default dev "$2"
}
setup_host "$APP_NS" "$APP_IF" 10.77.0.1 || exit 1
setup_host "$DEV_NS" "$DEV_IF" 10.77.0.2 || exit 1

export LAB_APP_NS="$APP_NS" LAB_DEV_NS="$DEV_NS"
export LAB_APP_IF="$APP_IF" LAB_DEV_IF="$DEV_IF"
export LAB_APP_IP=10.77.0.1 LAB_DEV_IP=10.77.0.2

# In the background, so that a signal reaches the traps at once instead of
# waiting for the command to end.
ip netns exec "$APP_NS" "$@" &
command_pid=$!
wait "$command_pid"
exit $?
