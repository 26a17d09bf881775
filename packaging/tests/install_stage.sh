#!/usr/bin/env bash
# Installs the build into a fresh staging folder, as `cmake --install` would into a prefix, and
# checks that each file lies where desktops look for it.
set -euo pipefail
build=$1
stage=$2
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
for file in bin/Abiturient \
    share/applications/ua.abiturient.Abiturient.desktop \
    share/icons/hicolor/scalable/apps/ua.abiturient.Abiturient.svg \
    share/metainfo/ua.abiturient.Abiturient.metainfo.xml; do
    [ -f "$stage/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
[ -x "$stage/bin/Abiturient" ] || { echo "bin/Abiturient is not executable" >&2; exit 1; }
echo "installed into $stage"
