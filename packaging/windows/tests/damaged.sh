#!/usr/bin/env bash
# A download cut short: silently the installer exits with code 2; with its pages it shows the
# installer framework's box titled "NSIS Error", and ends with 2 once it is closed. Nothing is
# written either way.
#
#   damaged.sh PACKAGES WORK SHORTCUT-READER
source "$(dirname "$0")/common.sh"
new_prefix
for_whom everyone
size=$(stat -c %s "$installer")
head -c $((size * 2 / 3)) "$installer" >"$work/cut.exe"
installer=$work/cut.exe

run_installer /S
[ "$status" -eq 2 ] || fail "the damaged installer exited silently with $status"
wine "$installer" >>"$work/installer.log" 2>&1 &
installer_pid=$!
box=$(wait_for_window 90 --onlyvisible --name '^NSIS Error$') || fail "no box for the damaged installer"
sleep 1
press "$box" Return
installer_ended 2 "damaged, after its box"
wineserver --wait
[ -z "$(find "$drive" -iname "*$product*" -o -iname 'Abiturient*')" ] ||
    fail "the damaged installer wrote $(find "$drive" -iname "*$product*" -o -iname 'Abiturient*')"
entry_absent HKLM && entry_absent HKCU || fail "an entry from the damaged installer"
echo "the damaged installer said so and wrote nothing"
