#!/usr/bin/env bash
# Builds the program for Windows on this Linux machine (installing what is missing, and Qt for
# Windows once, into a cache outside the clone) and runs its tests under Wine: the `windows`
# presets, with the Qt for Windows of scripts/windows-qt.sh. Among the tests,
# windows_packages_built makes what a Windows user downloads, in
# build-windows/packaging/windows/tests/packages/: abiturient-<version>-win64.exe, the installer,
# and abiturient-<version>-win64.zip, the portable folder; the tests after it install, use and
# uninstall both under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
ABITURIENT_QT_WINDOWS=$(scripts/windows-qt.sh)
export ABITURIENT_QT_WINDOWS
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$(nproc)"
ctest --preset windows --parallel "$(nproc)"
