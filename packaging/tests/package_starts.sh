#!/usr/bin/env bash
# Unpacks the built Debian package into a folder of its own (nothing is installed on the
# machine), checks what it holds, what it depends on and its changelog, and starts the unpacked
# program on the offscreen platform until its window shows.
set -euo pipefail
out=$1
work=$2
probe=$3

rm -rf "$work"
mkdir -p "$work"
debs=("$out"/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package in $out" >&2; exit 1; }
echo "package: $(basename "$deb")"

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/Abiturient \
    ./usr/share/applications/ua.abiturient.Abiturient.desktop \
    ./usr/share/icons/hicolor/scalable/apps/ua.abiturient.Abiturient.svg \
    ./usr/share/metainfo/ua.abiturient.Abiturient.metainfo.xml \
    ./usr/share/man/man1/Abiturient.1.gz \
    ./usr/share/doc/abiturient/changelog.gz \
    ./usr/share/doc/abiturient/copyright; do
    grep -q " $file\$" <<<"$contents" || { echo "missing from the package: $file" >&2; exit 1; }
done

# The libraries come from dpkg-shlibdeps reading the binary, with their versions (Qt Core by its
# Debian 13 name, libqt6core6t64, where the package is built there); the font is the one
# dependency written by hand.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in '(^|, )libc6 \(>= ' '(^|, )libqt6core6(t64)? \(>= ' '(^|, )libqt6gui6 \(>= ' \
    '(^|, )libqt6widgets6 \(>= ' \
    '(^|, )fonts-liberation-sans-narrow \| fonts-liberation \(<< 1:2\)(,|$)'; do
    grep -qE "$needed" <<<"$depends" || { echo "no dependency on: $needed" >&2; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
# The program finds Qt where the system keeps it: no search path of its own (lintian checks the
# hardening, the stripping and the rest).
paths=$(readelf -d "$work/root/usr/bin/Abiturient" | grep -E '\((RUNPATH|RPATH)\)' || true)
[ -z "$paths" ] || { echo "the program carries a library search path: $paths" >&2; exit 1; }
# The changelog's latest entry is this version, by the package's maintainer: a new version
# needs a new entry.
changelog=$(zcat "$work/root/usr/share/doc/abiturient/changelog.gz")
for field in Version Maintainer; do
    packaged=$(dpkg-deb -f "$deb" "$field")
    logged=$(dpkg-parsechangelog -l - -S "$field" <<<"$changelog")
    [ "$logged" = "$packaged" ] ||
        { echo "the changelog's $field is $logged, the package's $packaged" >&2; exit 1; }
done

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
