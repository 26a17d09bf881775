#!/usr/bin/env bash
# Uses the portable zip under Wine, on the X server of tests/onxserver.sh, as a user would: the zip
# unpacked; the program started from there until its window "Form1" maps; "Так" chosen, a score
# of 185 and 250 typed and the score button clicked; the requests pane read back through the
# clipboard; the window closed.
#
#   zip.sh PACKAGES WORK EXPECTED-TEXT-COMMAND...
set -euo pipefail
source "$(dirname "$0")/../../../tests/windowwait.sh"
source "$(dirname "$0")/consultation.sh"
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
expect_consultation "$@"

zips=("$packages"/abiturient-*-win64.zip)
[ -f "${zips[0]}" ] || fail "no zip in $packages"
(cd "$work" && unzip -q "${zips[0]}")
folder=$(find "$work" -maxdepth 1 -type d -name 'abiturient-*-win64')
[ -f "$folder/Abiturient.exe" ] || fail "no Abiturient.exe in $folder"
echo "zip: $(cd "$folder" && find . -type f | sort | tr '\n' ' ')"

started=$(date +%s.%N)
wine "$folder/Abiturient.exe" >"$work/program.log" 2>&1 &
program=$!
window=$(wait_for_window 60 --onlyvisible --name '^Form1$') || fail "no window Form1 mapped"
echo "window mapped after $(echo "$(date +%s.%N) - $started" | bc) s"
sleep 1
window=$(wait_for_window 10 --onlyvisible --name '^Form1$') || fail "the window Form1 went away"
consult "$window"

# Alt+F4 asks the window manager to close the window, as its title bar's close button does.
xdotool windowactivate --sync "$window" key alt+F4
timeout 30 tail --pid="$program" -f /dev/null || fail "the program did not end when its window closed"

echo "zip: used"
