#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a folder of its own (nothing is installed on the
# machine), checks what it holds and what it depends on, and starts the unpacked program on the
# offscreen platform until its window shows.
set -euo pipefail
cpack=$1
config=$2
work=$3
probe=$4

rm -rf "$work"
mkdir -p "$work"
if ! "$cpack" --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
debs=("$work"/out/*.deb)
deb=${debs[0]}
echo "package: $(basename "$deb")"

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/Abiturient \
    ./usr/share/applications/ua.abiturient.Abiturient.desktop \
    ./usr/share/icons/hicolor/scalable/apps/ua.abiturient.Abiturient.svg \
    ./usr/share/metainfo/ua.abiturient.Abiturient.metainfo.xml; do
    grep -q " $file\$" <<<"$contents" || { echo "missing from the package: $file" >&2; exit 1; }
done

# The libraries come from dpkg-shlibdeps reading the binary, with their versions; the font is
# the one dependency written by hand.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in 'libc6 (>= ' 'libqt6core6 (>= ' 'libqt6gui6 (>= ' 'libqt6widgets6 (>= ' \
    'fonts-liberation'; do
    grep -qF "$needed" <<<"$depends" || { echo "no dependency on: $needed" >&2; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
status=0
shown=$(QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" \
    timeout 60 "$work/root/usr/bin/Abiturient" 2>"$work/stderr.log") || status=$?
echo "${shown:-no window shown}"
if [ "$status" -ne 0 ]; then
    echo "the unpacked program ended with status $status" >&2
    cat "$work/stderr.log" >&2
    exit 1
fi
grep -qx 'shown: Form1 [0-9]*x[0-9]*' <<<"$shown" || { echo "the window did not show" >&2; exit 1; }
