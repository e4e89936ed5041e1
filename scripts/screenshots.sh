#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# Renders the README's images, docs/demo-corvanta.png and
# docs/demo-vortelan.png, from the real window (tools/window_shot.cpp)
# searching the simulated devices of scripts/demo-devices.conf inside the
# network lab. Needs root for the lab (it asks sudo); no display: the
# window is drawn on Qt's offscreen platform, on a desktop-sized screen.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --in-lab ]; then
    ./scripts/install-deps.sh tests
    ./scripts/build.sh window_shot devsim
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || { echo "screenshots: the lab needs root (or sudo)" >&2; exit 1; }
        exec sudo "$0" --in-lab
    fi
    exec "$0" --in-lab
fi

screen=$(mktemp --suffix=.json)
trap 'rm -f "$screen"' EXIT
echo '{"screens":[{"name":"shot","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' >"$screen"
# Corvanta: search (1.5 s), then the first unit read. VORTELAN: the boards
# listed and the pair detected.
SHOT_PLATFORM="offscreen:configfile=$screen" tests/lab/netlab.sh run bash -c '
    set -e
    scripts/lab-devices.sh scripts/demo-devices.conf
    export QT_QPA_PLATFORM=$SHOT_PLATFORM
    build/tools/window_shot docs/demo-corvanta.png 0 2500 0
    build/tools/window_shot docs/demo-vortelan.png 1 2500
'
# The images belong to whoever asked for them, not to root.
[ -z "${SUDO_UID:-}" ] || chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" docs/demo-corvanta.png docs/demo-vortelan.png
echo "screenshots: docs/demo-corvanta.png and docs/demo-vortelan.png rewritten"
