#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# Installs what is missing, builds everything and runs every test through
# CTest, then prints a short summary.
#
#   run-tests.sh [--sanitize] [--fuzz SECONDS] [CTEST ARGS...]
#
#   --sanitize      also build the whole suite with AddressSanitizer and
#                   UndefinedBehaviorSanitizer (build-asan/) and run it
#   --fuzz SECONDS  also build the fuzz targets with clang (build-fuzz/)
#                   and run each for SECONDS
#
# Needs root: for apt-get, and because the tests that send run inside
# network namespaces of their own (tests/lab/netlab.sh). Without root it
# asks sudo. No display is needed: widgets run on the offscreen platform, and
# the window-title check on an X server it starts itself.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "run-tests: the network tests need root (or sudo)" >&2; exit 1; }
    exec sudo --preserve-env=CI "$0" "$@"
fi

sanitize=0
fuzz_seconds=0
ctest_args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) sanitize=1 ;;
        --fuzz) fuzz_seconds="$2"; shift ;;
        *) ctest_args+=("$1") ;;
    esac
    shift
done

summary=()
failed=0
started=$SECONDS
elapsed() { local s=$((SECONDS - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
# "N passed, M failed" from a CTest log.
ctest_result() {
    grep -E '^[0-9]+% tests passed' "$1" | tail -1 |
        sed -E 's/^[0-9]+% tests passed, ([0-9]+) tests failed out of ([0-9]+)/\2 \1/' |
        { read -r total failed; echo "$((total - failed)) passed, $failed failed"; }
}

profiles=(tests)
[ "$fuzz_seconds" -gt 0 ] && profiles+=(fuzz)
./scripts/install-deps.sh "${profiles[@]}"

step=$SECONDS
if ./scripts/format.sh --check; then
    summary+=("format               the tree follows .clang-format")
else
    failed=1
    summary+=("format               FILES DIFFER (run scripts/format.sh)")
fi

step=$SECONDS
./scripts/build.sh
summary+=("build                $(elapsed $step)")

step=$SECONDS
log=$(mktemp)
# Most tests wait on the network more than they compute: three at a time
# per core.
(cd build && ctest --output-on-failure -j "$(($(nproc) * 3))" "${ctest_args[@]}") | tee "$log" || failed=1
summary+=("tests                $(ctest_result "$log") in $(elapsed $step)")

# How long the window holds its event loop, and its start-up beside a bare
# Qt window: figures to read, not a pass mark (CI machines are noisy).
step=$SECONDS
echo
echo "Window responsiveness (build/tools/stall_bench --runs 3)"
if tests/lab/netlab.sh run build/tools/stall_bench --runs 3 2>/dev/null; then
    summary+=("stall bench          figures above, in $(elapsed $step)")
else
    summary+=("stall bench          did not run (figures only, not counted), in $(elapsed $step)")
fi

if [ "$sanitize" = 1 ]; then
    step=$SECONDS
    asan_options=(-DDARURA_SANITIZE=ON -DDARURA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
                  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1")
    # Warnings fail CI in the main build; this one only runs the suite.
    if [ ! -f build-asan/build.ninja ] || [ -n "${CI:-}" ]; then
        cmake -S . -B build-asan -G Ninja "${asan_options[@]}" >/dev/null
    fi
    cmake --build build-asan
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # Slower under the sanitizers, still mostly waiting: two per core.
    (cd build-asan && ctest --output-on-failure -j "$(($(nproc) * 2))" "${ctest_args[@]}") | tee "$log" || failed=1
    summary+=("sanitizer suite      $(ctest_result "$log") in $(elapsed $step)")
fi

if [ "$fuzz_seconds" -gt 0 ]; then
    step=$SECONDS
    if ./scripts/fuzz.sh "$fuzz_seconds" | tee "$log"; then
        summary+=("fuzzing              $(grep -c '^fuzz_.*: no finding' "$log") targets, ${fuzz_seconds}s each, no finding, in $(elapsed $step)")
    else
        failed=1
        summary+=("fuzzing              FOUND A FAILING INPUT (see above), in $(elapsed $step)")
    fi
fi
rm -f "$log"

echo
echo "Summary"
for line in "${summary[@]}"; do echo "  $line"; done
echo "  total                $(elapsed $started)"
[ "$failed" = 0 ] && echo "  result               all passed" || echo "  result               FAILED"
exit "$failed"
