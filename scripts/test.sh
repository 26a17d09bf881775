#!/usr/bin/env bash
# Builds the program and its tests (installing what is missing) and runs every test headless:
# once as built, once under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target
# for half a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default
cmake --build --preset default --parallel "$(nproc)"
ctest --preset default --parallel "$(nproc)"
cmake --preset sanitize
cmake --build --preset sanitize --parallel "$(nproc)"
ctest --preset sanitize --parallel "$(nproc)"
fuzz/run.sh 30
