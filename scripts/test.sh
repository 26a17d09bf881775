#!/usr/bin/env bash
# Builds the program, its tests and the benchmarks (installing what is missing) and runs every
# test headless; the test `bench_smoke` runs each benchmark once with a tiny count.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default -DABITURIENT_BENCHMARKS=ON
cmake --build --preset default --parallel "$(nproc)"
ctest --preset default --parallel "$(nproc)"
