#!/usr/bin/env bash
# The program's task-bar button under Wine's desktop shell, on the X server of
# tests/support/onxserver.sh: the program from the portable zip, started in a Wine desktop of its
# own by the task-bar player (taskbar.cpp), which writes what the task bar would show and what its
# clicks do.
#
#   taskbar.sh PACKAGES WORK TASKBAR-PLAYER
set -euo pipefail
player=$3
source "$(dirname "$0")/portable.sh"
cp "$player" "$work/taskbar.exe"

# One button, the program's own, labelled with its title; the window "Form1" belongs to it; the
# button's clicks and the window's minimise button hide and show the window, which comes back
# with the focus.
expected='button: Abiturient
Form1 owner: Abiturient
button minimised: Form1 hidden
button restored: Form1 shown, active
Form1 minimised: Form1 hidden
button restored: Form1 shown, active
done'

timeout 240 wine explorer /desktop=taskbar,1024x768 "$(winepath -w "$work/taskbar.exe")" \
    "$(winepath -w "$work/report.txt")" "$(winepath -w "$folder/Abiturient.exe")" \
    >"$work/wine.log" 2>&1 &
for _ in $(seq 2400); do
    grep -qx done "$work/report.txt" 2>/dev/null && break
    sleep 0.1
done
report=$(cat "$work/report.txt" 2>/dev/null || true)
echo "$report"
[ "$report" = "$expected" ] || fail "the task bar reads otherwise; expected:
$expected"
echo "taskbar: the button is the program's"
