#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
#
# Needs root: for apt-get, and because every test that sends a datagram runs
# inside network namespaces of its own (tests/lab/netlab.sh). Without root it
# asks sudo. No display is needed: widgets run on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "run-tests: the network tests need root (or sudo)" >&2; exit 1; }
    exec sudo --preserve-env=CI "$0" "$@"
fi
./scripts/install-deps.sh
./scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
