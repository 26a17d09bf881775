#!/usr/bin/env bash
# An upgrade keeps the user's choices: installed for the user alone without a desktop shortcut
# (/NoDesktopShortcut), a newer version installed silently over it has none either, and the
# Start-menu shortcut starts the program. While one installer runs (its first question open), a
# second refuses with exit code 2 and changes nothing. The entry's quiet uninstall then leaves
# nothing.
#
#   upgrade.sh PACKAGES WORK SHORTCUT-READER NEWER-PACKAGES
source "$(dirname "$0")/common.sh"
newer_packages=$1
new_prefix
for_whom me

run_installer /S /CurrentUser /NoDesktopShortcut
[ "$status" -eq 0 ] || fail "the installer exited with $status"
[ ! -e "$desktop" ] || fail "a desktop shortcut after /NoDesktopShortcut"
newer=("$newer_packages"/abiturient-*-win64.exe)
status=0
wine "${newer[0]}" /S || status=$?
[ "$status" -eq 0 ] || fail "the newer installer exited with $status"
[ ! -e "$desktop" ] || fail "the upgrade put back the desktop shortcut declined before"
read_entry
grep -qF '"DisplayVersion"="1.0.0"' <<<"$entry" && fail "the upgrade left the older version: $entry"
check_shortcut "$start_menu"
window=$(start_through "$start_menu")
close_program "$window"
before=$(fingerprint)
before_entry=$entry

# The older installer's question over the newer version holds the one installer's place.
open_installer "no question over the newer version"
question=$shown
run_installer /S
[ "$status" -eq 2 ] || fail "a second installer exited with $status"
[ "$(fingerprint)" = "$before" ] || fail "a second installer changed the files"
read_entry
[ "$entry" = "$before_entry" ] || fail "a second installer changed the entry: $entry"
press "$question" Return
installer_ended 2 "on No to replacing the newer version"

uninstall_quietly
check_gone
echo "the upgrade kept no desktop shortcut; a second installer refused; uninstalled"
