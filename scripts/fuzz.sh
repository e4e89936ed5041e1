#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Builds the fuzz targets with clang (build-fuzz/) and runs each one.
#
#   fuzz.sh [SECONDS] [TARGET...]       (default: 60 seconds, every target)
#
# Each target starts from its seed corpus (made from the simulator's frames)
# and the inputs that once broke it (fuzz/regressions/TARGET/); what it
# learns goes to build-fuzz/corpus/TARGET/. A failing input is written to
# build-fuzz/findings/: copy it into fuzz/regressions/TARGET/ with the fix,
# so the test suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(text_replies discovery settings_record frames board_listing hex_client head_pairing text_commands)

./scripts/install-deps.sh fuzz
[ -f build-fuzz/build.ninja ] ||
    CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DDARURA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz >/dev/null

status=0
mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus" "fuzz/regressions/$target"
    if build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
           -artifact_prefix="build-fuzz/findings/$target-" \
           "$corpus" "build-fuzz/fuzz/seeds/$target" "fuzz/regressions/$target" \
           >"build-fuzz/$target.log" 2>&1; then
        runs=$(grep -E '^stat::number_of_executed_units' "build-fuzz/$target.log" | awk '{print $2}')
        echo "fuzz_$target: no finding in ${seconds}s, $runs inputs tried"
    else
        echo "fuzz_$target: FAILED, see build-fuzz/$target.log and build-fuzz/findings/"
        tail -20 "build-fuzz/$target.log"
        status=1
    fi
done
exit "$status"
