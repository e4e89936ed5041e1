#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Installs the Debian 12 packages a task needs, skipping those already
# installed. Uses sudo when not run as root.
#
#   install-deps.sh [app] [tests] [fuzz] [demo]     (default: app)
set -euo pipefail

declare -A profile=(
    # fontconfig is read ahead at start-up; scdoc writes the manual pages;
    # the Qt Linguist tools build the translations, and Qt's own
    # translations are loaded at start-up
    [app]="g++ cmake ninja-build libfontconfig-dev qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev qt6-qpa-plugins scdoc"
    # the network lab; the install and package checks, lintian and AppStream;
    # an X server with a window manager for the window-title check; a
    # session bus and the accessibility bus for the stall benchmark
    [tests]="clang-format iproute2 desktop-file-utils dpkg-dev file lintian appstream xvfb x11-utils twm dbus-daemon at-spi2-core"
    # libFuzzer and the sanitizer runtimes of clang
    [fuzz]="clang libclang-rt-14-dev"
    [demo]="iproute2 util-linux"
)

wanted=()
for name in "${@:-app}"; do
    [ -n "${profile[$name]:-}" ] || { echo "install-deps: unknown profile '$name' (app, tests, fuzz, demo)" >&2; exit 2; }
    read -r -a packages <<<"${profile[app]} ${profile[$name]}"
    wanted+=("${packages[@]}")
done

missing=()
for package in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
