#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# Inside the network lab (tests/lab/netlab.sh run ...): gives the device
# host the address of every device of CONFIG (devsim --config format) and
# starts the simulator there, in the background. The lab stops it when it
# ends.
#
#   lab-devices.sh CONFIG
set -euo pipefail
config=$1
: "${LAB_DEV_NS:?run this inside tests/lab/netlab.sh run}"
cd "$(dirname "$0")/.."
while read -r kind rest; do
    case "$kind" in board|probe|hex)
        address=$(sed -n "s/.*ip=\([0-9.]*\).*/\1/p" <<<"$rest")
        ip -n "$LAB_DEV_NS" addr add "$address/24" dev "$LAB_DEV_IF" ;;
    esac
done <"$config"
ip netns exec "$LAB_DEV_NS" build/tools/devsim/devsim --config "$config" >/dev/null &
sleep 0.5
