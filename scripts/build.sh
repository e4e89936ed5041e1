#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Configures ./build once and builds what is asked (everything by default).
# Under CI (CI set) every warning fails the build.
#
#   build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -z "${CI:-}" ] || options+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
if [ ! -f build/build.ninja ] || [ -n "${CI:-}" ]; then
    cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build "${targets[@]}"
