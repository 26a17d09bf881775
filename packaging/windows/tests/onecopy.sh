#!/usr/bin/env bash
# One installed copy: a reinstall into another folder (/D=) removes the copy in the old folder,
# uninstaller and all, once the new one is complete; an install for the user alone over one for
# everyone, and then for everyone again, removes the copy of the other mode (silently, where the
# pages would ask). Each time one entry, one Start-menu and one desktop shortcut are left, all the
# new copy's, and the Start-menu one starts it. With its pages, the installer asks before it
# replaces the copy of the other mode, and "No" changes nothing. The entry's quiet uninstall then
# leaves nothing.
#
#   onecopy.sh PACKAGES WORK SHORTCUT-READER
source "$(dirname "$0")/common.sh"
new_prefix

# the_one_copy OLD-FOLDER: the copy of $folder is the only one, and works.
the_one_copy() {
    timeout 60 wineserver --wait || fail "the prefix's programs did not end"
    [ ! -e "$1" ] || fail "the old copy is left: $(find "$1" | head -n 5)"
    check_entry
    check_shortcut "$start_menu"
    check_shortcut "$desktop"
    local copies
    copies=$(find "$drive" -name Abiturient.exe | wc -l)
    [ "$copies" -eq 1 ] || fail "$copies copies of Abiturient.exe: $(find "$drive" -name Abiturient.exe)"
    window=$(start_through "$start_menu")
    close_program "$window"
}

for_whom everyone
run_installer /S /AllUsers
[ "$status" -eq 0 ] || fail "the installer exited with $status"
old=$folder
folder=$drive/Other/Abiturient
run_installer /S /AllUsers '/D=C:\Other\Abiturient'
[ "$status" -eq 0 ] || fail "the reinstall into another folder exited with $status"
the_one_copy "$old"

old=$folder
old_start_menu=$start_menu old_desktop=$desktop
for_whom me
run_installer /S /CurrentUser
[ "$status" -eq 0 ] || fail "the install for me over one for everyone exited with $status"
the_one_copy "$old"
[ ! -e "$old_start_menu" ] && [ ! -e "$old_desktop" ] || fail "the shortcuts for everyone are left"

old=$folder
for_whom everyone
run_installer /S /AllUsers
[ "$status" -eq 0 ] || fail "the install for everyone over one for me exited with $status"
the_one_copy "$old"

# With its pages, for the user alone over the copy for everyone: "Yes" to installing the same
# version again, Next through the pages and Install, then the question about the copy for
# everyone: "No" ends it with exit code 1, and nothing has changed.
before=$(fingerprint)
before_entry=$entry
wine "$installer" /CurrentUser >>"$work/installer.log" 2>&1 &
installer_pid=$!
question=$(wait_for_window 90 --onlyvisible --name "$setup_title") || fail "no installer window"
sleep 1
past_question "$question"
press "$box" n
installer_ended 1 "on No to replacing the copy for everyone"
[ "$(fingerprint)" = "$before" ] || fail "No to replacing the copy for everyone changed its files"
check_entry
[ "$entry" = "$before_entry" ] || fail "No to replacing the copy for everyone changed its entry"
check_shortcut "$start_menu"
for_whom me
[ ! -e "$folder" ] && [ ! -e "$start_menu" ] && entry_absent HKCU ||
    fail "No to replacing the copy for everyone installed for me"
for_whom everyone

uninstall_quietly
check_gone
echo "each reinstall left one copy"
