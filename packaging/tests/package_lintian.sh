#!/usr/bin/env bash
# Runs lintian on the built package, with its informational and pedantic tags shown, and fails on
# any tag at all, bar one case: lintian's own AppStream check (appstreamcli validate-tree on the
# unpacked package) fails under AppStream 1.0 on the missing homepage alone, which the program has
# none of (appstream_validate.sh). That tag is let pass only where the same tree passes
# appstream_validate.sh, which fails on every other issue. Skipped (status 77) where lintian is not
# installed.
set -euo pipefail
out=$1
work=$2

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
appstream='^W: abiturient: appstream-metadata-validation-failed '
if grep -qE "$appstream" <<<"$tags"; then
    rm -rf "$work" && mkdir -p "$work"
    dpkg-deb -x "$deb" "$work"
    "$(dirname "$0")"/appstream_validate.sh validate-tree "$work" ||
        { echo "the package's AppStream metadata fails on more than its missing homepage" >&2; exit 1; }
    tags=$(grep -vE "$appstream" <<<"$tags" || true)
fi
if [ -n "$tags" ]; then
    echo "lintian tags the package:" >&2
    echo "$tags" >&2
    exit 1
fi
