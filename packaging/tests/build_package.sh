#!/usr/bin/env bash
# Builds the Debian package once, into a folder of its own, for the tests that check it.
set -euo pipefail
cpack=$1
config=$2
out=$3

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" --config "$config" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log" >&2
    exit 1
fi
debs=("$out"/*.deb)
[ -f "${debs[0]}" ] || { echo "cpack wrote no package into $out" >&2; exit 1; }
echo "package: ${debs[0]}"
