#!/usr/bin/env bash
# A user who is not an administrator, where a copy for everyone is installed: he cannot remove
# that copy, so before the first page, and so before anything changes, the installer tells him
# where it is, in the pages' language, and asks whether to install a second copy for him alone
# (No is the default). Silently (/S) it makes none and refuses with exit code 2; "No" ends it with
# exit code 1; either way nothing changes. "Yes" installs his copy and leaves the one for everyone
# as it was, and his uninstaller then removes his copy alone.
#
# Wine makes every user an administrator: the installer is the stand-in built to take the user for
# one who is not, run with /CurrentUser, which such a user gets without asking for it.
#
#   standarduser.sh PACKAGES WORK SHORTCUT-READER STANDARD-USER-PACKAGES PAGE-TEXT-READER
source "$(dirname "$0")/common.sh"
standard=("$1"/abiturient-*-win64.exe)
page_reader=$2
everyone_place='C:\Program Files\Abiturient'
told="$product уже встановлено для всіх, хто користується цим комп'ютером, у теці $everyone_place, і його можна запустити з меню «Пуск». Видалити ту копію може лише адміністратор: якщо встановити $product лише для вас, на комп'ютері буде дві копії."
asked='Встановити другу копію лише для вас?'

# Ukrainian settings, with a locale of the C library's made for this run, without which Wine gives
# a window no readable title.
mkdir -p "$work-locale"
trap 'status=$?; end_test "$status"; rm -rf "$work-locale"; exit "$status"' EXIT
localedef -i uk_UA -f UTF-8 "$work-locale/uk_UA.UTF-8" || exit 77
ukrainian() { LOCPATH=$work-locale LANG=uk_UA.UTF-8 LC_ALL=uk_UA.UTF-8 "$@"; }

new_prefix
for_whom everyone
run_installer /S /AllUsers
[ "$status" -eq 0 ] || fail "the install for everyone exited with $status"
[ "$(windows_path "$folder")" = "$everyone_place" ] || fail "installed for everyone in $folder"
before=$(fingerprint)
read_entry
before_entry=$entry

# everyone_kept WHAT: the copy for everyone is as it was installed.
everyone_kept() {
    timeout 60 wineserver --wait || fail "the prefix's programs did not end"
    for_whom everyone
    [ "$(fingerprint)" = "$before" ] || fail "$1 changed the copy for everyone"
    read_entry
    [ "$entry" = "$before_entry" ] || fail "$1 changed its entry: $entry"
    check_shortcut "$start_menu"
    check_shortcut "$desktop"
}

# nothing_for_me WHAT: no file, shortcut or entry for the user alone.
nothing_for_me() {
    for_whom me
    [ ! -e "$folder" ] && [ ! -e "$start_menu" ] && [ ! -e "$desktop" ] && entry_absent HKCU ||
        fail "$1 installed for the user alone"
}

status=0
wine "${standard[0]}" /S /CurrentUser || status=$?
[ "$status" -eq 2 ] || fail "silently, over the copy for everyone, the installer exited with $status"
everyone_kept "the silent installer"
nothing_for_me "the silent installer"

# With its pages, under Ukrainian settings: the question before any page, then "No", its default.
ukrainian wine "${standard[0]}" /CurrentUser >>"$work/installer.log" 2>&1 &
installer_pid=$!
box=$(wait_for_window 90 --onlyvisible --name "^Встановлення $product\$") ||
    fail "no question in Ukrainian over the copy for everyone"
sleep 1
rm -f "$work-locale/box.txt"
ukrainian wine "$page_reader" "Встановлення $product" "$(windows_path "$work-locale/box.txt")" || true
read_box=$(tr -d '\r' <"$work-locale/box.txt" 2>/dev/null) || true
grep -qxF "$told" <<<"$read_box" && grep -qxF "$asked" <<<"$read_box" ||
    fail "the question over the copy for everyone: $read_box"
press_in "^Встановлення $product\$" Return
installer_ended 1 "on No to a second copy"
everyone_kept "No to a second copy"
nothing_for_me "No to a second copy"

# "Yes", then the pages through to Install and Finish, which starts the user's copy.
wine "${standard[0]}" /CurrentUser >>"$work/installer.log" 2>&1 &
installer_pid=$!
box=$(wait_for_window 90 --onlyvisible --name "$setup_title") || fail "no question over the copy for everyone"
sleep 1
press_in "$setup_title" y
wizard=$(wait_for_another 60 "$setup_title" "$box" "$pressed")
sleep 1
to_install "$wizard"
for _ in $(seq 600); do
    wine reg query "HKCU\\$uninstall_key" /v EstimatedSize /reg:64 >/dev/null 2>&1 && break
    sleep 0.2
done
sleep 2
press "$wizard" Return
wait_for_window 90 --onlyvisible --name '^Form1$' >/dev/null || fail "Finish did not start the program"
window=$(wait_for_window 10 --onlyvisible --name '^Form1$')
close_program "$window"
installer_ended 0 "after the second copy's install"
for_whom me
read_entry
grep -qxF "\"InstallLocation\"=\"$(windows_path "$folder")\"" <<<"$entry" ||
    fail "the user's entry does not name his folder: $entry"
check_shortcut "$start_menu"
check_shortcut "$desktop"
everyone_kept "the second copy's install"

for_whom me
uninstall_quietly
check_gone
everyone_kept "the uninstall of the user's copy"
uninstall_quietly
check_gone
echo "told of the copy for everyone before anything changed; silently and on No nothing changed; on Yes a copy of his own"
