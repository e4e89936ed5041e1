#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Installs what is missing, builds the app alone, and starts it (needs a
# display). Arguments go to the app, e.g. --version.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh app
./scripts/build.sh nivo_darura
exec ./build/app/nivo-darura "$@"
