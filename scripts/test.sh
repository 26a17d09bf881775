#!/usr/bin/env bash
# Builds the program, its tests and the benchmarks (installing what is missing) and runs every
# test headless: once as built (where `bench_smoke` runs each benchmark once with a tiny count),
# once under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets side by side
# for half a minute; then builds the program for Windows and runs its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake --preset default -DABITURIENT_BENCHMARKS=ON
cmake --build --preset default --parallel "$(nproc)"
ctest --preset default --parallel "$(nproc)"
cmake --preset sanitize
cmake --build --preset sanitize --parallel "$(nproc)"
ctest --preset sanitize --parallel "$(nproc)"
fuzz/run.sh 30
scripts/windows.sh
