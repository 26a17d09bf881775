#!/usr/bin/env bash
# The installer with its pages, driven with keys as a user would: Next through the welcome, the
# for-whom, the folder and the components pages, Install, then Finish with "Start Абітурієнт"
# ticked, which starts the program. Run again over the same version it says so and asks; "Yes"
# and then Cancel in the wizard end it with exit code 1 and leave the installed program as it was;
# a silent run reinstalls it, putting back the program's files that were changed or deleted and
# leaving a file of the user's own. Over a newer version it names that version: silently and on
# "No" it refuses with exit code 2, and changes nothing. The welcome page's picture is the
# program's own (the one the installer puts out for its pages is the build's).
#
#   wizard.sh PACKAGES WORK SHORTCUT-READER NEWER-PACKAGES WIZARD-BITMAP
source "$(dirname "$0")/common.sh"
newer_packages=$1 wizard_bitmap=$2
new_prefix
for_whom everyone

open_installer "no installer window"
wizard=$shown
picture=$(find "$drive" -iname modern-wizard.bmp | head -n 1)
[ -n "$picture" ] || fail "the welcome page has no picture"
cmp -s "$picture" "$wizard_bitmap" || fail "the welcome page's picture is not the program's own"
# Welcome, for whom, folder: Next; components: Install.
to_install "$wizard"
for _ in $(seq 600); do
    wine reg query "HKLM\\$uninstall_key" /v EstimatedSize /reg:64 >/dev/null 2>&1 && break
    sleep 0.2
done
check_entry
check_shortcut "$start_menu"
check_shortcut "$desktop"
sleep 2
# The last page: Finish, with its box ticked.
press "$wizard" Return
wait_for_window 90 --onlyvisible --name '^Form1$' >/dev/null || fail "Finish did not start the program"
window=$(wait_for_window 10 --onlyvisible --name '^Form1$')
close_program "$window"
before=$(fingerprint)
before_entry=$entry

# Again, over the same version: the question, "Yes", then Cancel on the welcome page and "Yes" to
# leaving.
open_installer "no question over the installed version"
question=$shown
press "$question" Return
wizard=$(wait_for_another 60 "$setup_title" "$question")
sleep 1
press "$wizard" Escape
leave=$(wait_for_another 60 "$setup_title" "$question" "$wizard")
sleep 0.5
press "$leave" Return
installer_ended 1 "on Cancel of a reinstall in the wizard"
[ "$(fingerprint)" = "$before" ] || fail "a cancelled reinstall changed the installed files"
check_entry
[ "$entry" = "$before_entry" ] || fail "a cancelled reinstall changed the entry: $entry"
check_shortcut "$start_menu"
check_shortcut "$desktop"

spoil_copy
run_installer /S
[ "$status" -eq 0 ] || fail "a silent reinstall of the same version exited with $status"
check_entry
check_shortcut "$start_menu"
restored_copy "$before" "a silent reinstall of the same version"
rm "$folder/$own_file"

# A newer version installed over it, then this one again.
newer=("$newer_packages"/abiturient-*-win64.exe)
newer_version=$(basename "${newer[0]}" -win64.exe)
newer_version=${newer_version#abiturient-}
status=0
wine "${newer[0]}" /S || status=$?
[ "$status" -eq 0 ] || fail "the newer installer exited with $status"
read_entry
grep -qxF "\"DisplayVersion\"=\"$newer_version\"" <<<"$entry" || fail "the newer version is not installed: $entry"
newer_entry=$entry
run_installer /S
[ "$status" -eq 2 ] || fail "the older installer over the newer version exited silently with $status"
open_installer "no question over the newer version"
question=$shown
# "No" is the question's default here.
press "$question" Return
installer_ended 2 "on No to replacing the newer version"
read_entry
[ "$entry" = "$newer_entry" ] || fail "the older installer changed the newer version's entry: $entry"

uninstall_quietly
check_gone
echo "installed with the pages and started from the last; a cancelled reinstall and an older version changed nothing"
