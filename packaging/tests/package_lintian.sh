#!/usr/bin/env bash
# Runs lintian on the built package and fails on any error or warning. Skipped (status 77) where
# lintian is not installed.
set -euo pipefail
out=$1

if ! command -v lintian >/dev/null; then
    echo "skipped: lintian is not installed (scripts/deps.sh test installs it)"
    exit 77
fi
debs=("$out"/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package in $out" >&2; exit 1; }

# Info tags are shown too, but only errors and warnings fail the test.
status=0
report=$(lintian --fail-on none --display-info "$deb" 2>&1) || status=$?
echo "$report"
[ "$status" -eq 0 ] || { echo "lintian itself failed with status $status" >&2; exit 1; }
problems=$(grep -E '^[EW]: ' <<<"$report" || true)
if [ -n "$problems" ]; then
    echo "lintian reports errors or warnings:" >&2
    echo "$problems" >&2
    exit 1
fi
