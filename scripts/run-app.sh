#!/usr/bin/env bash
# Installs what is missing, builds, and starts NIVO Darura (needs a display).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
exec ./build/nivo_darura
