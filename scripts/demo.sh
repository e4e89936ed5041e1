#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# A demonstration without hardware: the network lab with simulated devices
# of every family (scripts/demo-devices.conf), and the real NIVO Darura
# window on your own display. Close the window, or interrupt or kill this
# script, and everything stops and is removed.
#
# Needs root for the lab (it asks sudo) and an X display (DISPLAY).
set -euo pipefail
cd "$(dirname "$0")/.."

[ -n "${DISPLAY:-}" ] || { echo "demo: no display: run it from a desktop session (DISPLAY is unset)" >&2; exit 1; }

if [ "${1:-}" != --in-lab ]; then
    ./scripts/install-deps.sh app demo
    ./scripts/build.sh nivo_darura devsim
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || { echo "demo: the lab needs root (or sudo)" >&2; exit 1; }
        export XAUTHORITY="${XAUTHORITY:-$HOME/.Xauthority}"
        exec sudo --preserve-env=DISPLAY,XAUTHORITY "$0" --in-lab
    fi
    exec "$0" --in-lab
fi

# The window runs as the user who asked for the demo, not as root.
user_id=${SUDO_UID:-0}
group_id=${SUDO_GID:-0}
user_home=$(getent passwd "$user_id" | cut -d: -f6)

export DEMO_UID=$user_id DEMO_GID=$group_id DEMO_HOME=${user_home:-/root}
# The lab's own signal handling takes over from here.
exec tests/lab/netlab.sh run bash -c '
    set -e
    scripts/lab-devices.sh scripts/demo-devices.conf
    echo "demo: devices are up in the lab; the login of Lab-2 is admin / demo"
    setpriv --reuid="$DEMO_UID" --regid="$DEMO_GID" --init-groups \
        env -i PATH=/usr/bin:/bin HOME="$DEMO_HOME" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
            QT_QPA_PLATFORM=xcb build/app/nivo-darura
'
