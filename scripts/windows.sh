#!/usr/bin/env bash
# Builds the program for Windows on this Linux machine (installing what is missing, and Qt for
# Windows once, into a cache outside the clone) and runs its tests under Wine. Among them,
# windows_packages_built makes what a Windows user downloads, in
# build-windows/packaging/windows/tests/packages/: abiturient-<version>-win64.exe, the installer,
# and abiturient-<version>-win64.zip, the portable folder; the tests after it install, use and
# uninstall both under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
qt=$(scripts/windows-qt.sh)
"$qt/bin/qt-cmake" -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build-windows --parallel "$(nproc)"
ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)"
