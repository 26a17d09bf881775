#!/usr/bin/env bash
# On 32-bit Windows the installer says that the program needs 64-bit Windows and installs nothing:
# silently and with its pages (a box of its own title, closed with Enter), with exit code 2 both ways.
#
#   win32.sh PACKAGES WORK SHORTCUT-READER
source "$(dirname "$0")/common.sh"
new_prefix win32
[ ! -d "$drive/windows/syswow64" ] || fail "the prefix is not 32-bit"
for_whom everyone

run_installer /S
[ "$status" -eq 2 ] || fail "the installer exited with $status on 32-bit Windows"
open_installer "no message on 32-bit Windows"
box=$shown
xdotool windowactivate --sync "$box" key Return
installer_ended 2 "after its message"
wineserver --wait
[ -z "$(find "$drive" -iname "*$product*" -o -iname 'Abiturient*')" ] ||
    fail "installed on 32-bit Windows: $(find "$drive" -iname "*$product*" -o -iname 'Abiturient*')"
! wine reg query "HKLM\\$uninstall_key" >/dev/null 2>&1 || fail "an entry on 32-bit Windows"
echo "refused on 32-bit Windows"
