#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers
#
# Renders the README's images, docs/demo-corvanta.png and
# docs/demo-vortelan.png, from the real window (tools/window_shot.cpp)
# searching the simulated devices of scripts/demo-devices.conf inside the
# network lab. Needs root for the lab (it asks sudo); no display: the
# window is drawn on Qt's offscreen platform, on a desktop-sized screen,
# in English whatever the desktop's language.
#
#   screenshots.sh            render the images into docs/
#   screenshots.sh --check    render them aside and compare: exit 1 when
#                             the window's look changed and docs/ was not
#                             rendered again (the test suite runs this);
#                             exit 77 (skipped) on a machine that draws text
#                             with other fonts or libraries than the images
#                             were made with (docs/screenshots.fingerprint)
#
# BUILD_DIR (default build) is the build whose window is rendered.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

in_lab=0
check=0
for argument in "$@"; do
    case "$argument" in
        --in-lab) in_lab=1 ;;
        --check) check=1 ;;
        *) echo "usage: screenshots.sh [--check]" >&2; exit 2 ;;
    esac
done

if [ "$in_lab" = 0 ]; then
    ./scripts/install-deps.sh tests
    ./scripts/build.sh window_shot devsim
    mode=()
    [ "$check" = 1 ] && mode=(--check)
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || { echo "screenshots: the lab needs root (or sudo)" >&2; exit 1; }
        exec sudo "$0" --in-lab "${mode[@]}"
    fi
    exec "$0" --in-lab "${mode[@]}"
fi

# What the pixels depend on besides the window: the fonts and the libraries
# that draw them.
fingerprint() {
    echo "# SPDX-License-Identifier: GPL-3.0-or-later"
    echo "# SPDX-FileCopyrightText: 2026 NIVO Darura developers"
    echo "# What drew docs/demo-*.png; scripts/screenshots.sh writes this."
    fc-match -f '%{file}\n' sans-serif
    dpkg-query -W -f '${Package} ${Version}\n' libqt6gui6 libfreetype6 libfontconfig1 libharfbuzz0b fonts-dejavu-core
}
if [ "$check" = 1 ] && [ "$(fingerprint)" != "$(cat docs/screenshots.fingerprint 2>/dev/null)" ]; then
    echo "screenshots: this machine draws text with other fonts or libraries than docs/screenshots.fingerprint; not compared"
    exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
screen=$scratch/screen.json
out=docs
[ "$check" = 1 ] && out=$scratch
echo '{"screens":[{"name":"shot","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' >"$screen"
# Corvanta: search (1.5 s), then the first unit read. VORTELAN: the boards
# listed and the pair detected.
SHOT_PLATFORM="offscreen:configfile=$screen" SHOT=$build/tools/window_shot OUT=$out LANG=C.UTF-8 LC_ALL= LANGUAGE= \
    tests/lab/netlab.sh run bash -c '
    set -e
    scripts/lab-devices.sh scripts/demo-devices.conf
    export QT_QPA_PLATFORM=$SHOT_PLATFORM
    "$SHOT" "$OUT/demo-corvanta.png" 0 2500 0
    "$SHOT" "$OUT/demo-vortelan.png" 1 2500
'

if [ "$check" = 1 ]; then
    stale=()
    for image in demo-corvanta.png demo-vortelan.png; do
        cmp -s "$scratch/$image" "docs/$image" || stale+=("docs/$image")
    done
    if [ ${#stale[@]} -gt 0 ]; then
        echo "screenshots: the window looks different from ${stale[*]}; run scripts/screenshots.sh and commit the images" >&2
        exit 1
    fi
    echo "screenshots: docs/demo-corvanta.png and docs/demo-vortelan.png show the window as it is"
    exit 0
fi
fingerprint >docs/screenshots.fingerprint
# The images belong to whoever asked for them, not to root.
[ -z "${SUDO_UID:-}" ] || chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" docs/demo-corvanta.png docs/demo-vortelan.png docs/screenshots.fingerprint
echo "screenshots: docs/demo-corvanta.png and docs/demo-vortelan.png rewritten"
