# Sourced by the tests that use the portable zip under Wine, on the X server of
# tests/support/onxserver.sh: a Wine prefix of its own, made new, with a home folder of its own,
# English regional settings and no menu entries written to the machine's desktop, and the zip
# unpacked into the run's folder, $folder.
#
#   SCRIPT PACKAGES WORK [ARGUMENT...]
set -euo pipefail
packages=$1 work=$2
shift 2

# The prefix's Wine server outlives the last program by a few seconds and writes into the prefix
# as it ends: the one of a run before is ended before its folder goes, and this run's when it ends.
end_wine() { WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true; }
end_wine
# A prefix takes over a gigabyte: a passing run removes its folder.
end_test() {
    local status=$?
    end_wine
    [ "$status" -ne 0 ] || rm -rf "$work"
}
trap end_test EXIT
rm -rf "$work"
mkdir -p "$work/home"
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all LANG=C.UTF-8
export WINEDLLOVERRIDES=winemenubuilder.exe=d
wineboot --init >/dev/null 2>&1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

zips=("$packages"/abiturient-*-win64.zip)
[ -f "${zips[0]}" ] || fail "no zip in $packages"
(cd "$work" && unzip -q "${zips[0]}")
folder=$(find "$work" -maxdepth 1 -type d -name 'abiturient-*-win64')
[ -f "$folder/Abiturient.exe" ] || fail "no Abiturient.exe in $folder"
