#!/usr/bin/env bash
# Installs the build into a fresh staging folder, as `cmake --install` would into a prefix, and
# checks that each file lies where desktops and man look for it.
set -euo pipefail
build=$1
stage=$2
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
for file in bin/Abiturient \
    share/applications/ua.abiturient.Abiturient.desktop \
    share/icons/hicolor/scalable/apps/ua.abiturient.Abiturient.svg \
    share/metainfo/ua.abiturient.Abiturient.metainfo.xml \
    share/man/man1/Abiturient.1.gz \
    share/doc/abiturient/changelog.gz; do
    [ -f "$stage/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
# The manual page and the changelog are whole gzip files.
gzip -t "$stage/share/man/man1/Abiturient.1.gz" "$stage/share/doc/abiturient/changelog.gz"
[ -x "$stage/bin/Abiturient" ] || { echo "bin/Abiturient is not executable" >&2; exit 1; }
# The desktop entry names the installed icon and the installed executable.
entry=$stage/share/applications/ua.abiturient.Abiturient.desktop
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$stage/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    { echo "the desktop entry's icon $icon is not installed" >&2; exit 1; }
program=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$stage/bin/${program%% *}" ] ||
    { echo "the desktop entry starts $program, which is not installed" >&2; exit 1; }
echo "installed into $stage"
