#!/usr/bin/env bash
# Runs lintian on the built package, with its informational and pedantic tags shown, and fails on
# any tag at all. Skipped (status 77) where lintian is not installed.
set -euo pipefail
out=$1

if ! command -v lintian >/dev/null; then
    echo "skipped: lintian is not installed (scripts/deps.sh test installs it)"
    exit 77
fi
debs=("$out"/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package in $out" >&2; exit 1; }

status=0
report=$(lintian --fail-on none --display-info --pedantic "$deb" 2>&1) || status=$?
echo "$report"
[ "$status" -eq 0 ] || { echo "lintian itself failed with status $status" >&2; exit 1; }
# A tag line is its level's letter, a colon and the package: errors, warnings, informational,
# pedantic and experimental ones alike.
tags=$(grep -E '^[EWIPX]: ' <<<"$report" || true)
if [ -n "$tags" ]; then
    echo "lintian tags the package:" >&2
    echo "$tags" >&2
    exit 1
fi
