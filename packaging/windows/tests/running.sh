#!/usr/bin/env bash
# The installer and the uninstaller with the program running: silently (/S, and the entry's quiet
# uninstall) each refuses with exit code 2 and changes nothing; with its pages, each asks for the
# program to be closed, and "Cancel" ends it with exit code 1 and changes nothing, the uninstaller's copy of itself in %TEMP% included. Once it is closed,
# the program is uninstalled.
#
#   running.sh PACKAGES WORK SHORTCUT-READER
source "$(dirname "$0")/common.sh"
new_prefix
for_whom everyone

run_installer /S
[ "$status" -eq 0 ] || fail "the installer exited with $status"
before=$(fingerprint)
window=$(start_through "$start_menu")

run_installer /S
[ "$status" -eq 2 ] || fail "the installer over the running program exited with $status"
[ "$(fingerprint)" = "$before" ] || fail "the installer over the running program changed its files"
# Nor into another folder, which would replace the running copy.
run_installer /S '/D=C:\Other\Abiturient'
[ "$status" -eq 2 ] || fail "the installer into another folder, with the program running, exited with $status"
[ ! -e "$drive/Other" ] || fail "the installer into another folder, with the program running, wrote $(find "$drive/Other")"
[ "$(fingerprint)" = "$before" ] || fail "the installer into another folder changed the running copy's files"
# The entry's quiet uninstall returns the uninstaller's own result.
run_quiet_uninstall
[ "$status" -eq 2 ] || fail "the uninstaller of the running program exited with $status"
[ "$(fingerprint)" = "$before" ] || fail "the uninstaller of the running program removed files"
check_entry
check_shortcut "$start_menu"

# With its pages: the confirmation page, then the question; Cancel leaves everything.
wine "$folder/Uninstall.exe" >>"$work/uninstall.log" 2>&1 &
page=$(wait_for_window 60 --onlyvisible --name "$uninstall_title") || fail "no uninstaller window"
sleep 1
xdotool windowactivate --sync "$page" key Return
# The question is a second window of the same title.
question=
for _ in $(seq 300); do
    question=$(xdotool search --onlyvisible --name "$uninstall_title" 2>/dev/null | grep -vx "$page" | tail -n 1) || true
    [ -n "$question" ] && break
    sleep 0.1
done
[ -n "$question" ] || fail "the uninstaller did not ask for the program to be closed"
# Esc is the box's Cancel.
xdotool windowactivate --sync "$question" key Escape
wait_gone 30 --onlyvisible --name "$uninstall_title"
sleep 1
[ "$(fingerprint)" = "$before" ] || fail "a cancelled uninstall removed files"
check_entry
no_uninstaller_copy

# The installer with its pages, over the same version: "Yes", Next to Install, then the question;
# Cancel ends it and changes nothing.
open_installer "no installer window"
question=$shown
past_question "$question"
press "$box" Escape
installer_ended 1 "on Cancel over the running program"
[ "$(fingerprint)" = "$before" ] || fail "the installer cancelled over the running program changed files"
check_entry

close_program "$window"
uninstall_quietly
check_gone
echo "the running program was neither replaced nor removed; once closed, it was uninstalled"
