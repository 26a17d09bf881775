#!/usr/bin/env bash
# Uses the portable zip under Wine, on the X server of tests/support/onxserver.sh, as a user would:
# the zip unpacked; the program started from there until its window "Form1" maps; "Так" chosen, a
# score of 185 and 250 typed and the score button clicked; the requests pane read back through the
# clipboard; the window closed.
#
#   zip.sh PACKAGES WORK EXPECTED-TEXT-COMMAND...
set -euo pipefail
source "$(dirname "$0")/../../../tests/support/windowwait.sh"
source "$(dirname "$0")/consultation.sh"
source "$(dirname "$0")/portable.sh"
expect_consultation "$@"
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
