#!/usr/bin/env bash
# Installs the Debian 12 packages NIVO Darura needs to build, run and test,
# skipping those already installed. Uses sudo when not run as root.
set -euo pipefail

packages=(
    g++ cmake ninja-build            # build
    qt6-base-dev qt6-base-dev-tools  # Qt 6 widgets, network, test; moc, uic, rcc
    libgl-dev                        # needed by Qt's CMake packages
    iproute2                         # the network lab of the tests
)

missing=()
for package in "${packages[@]}"; do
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
