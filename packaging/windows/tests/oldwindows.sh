#!/usr/bin/env bash
# On a Windows older than the program needs (Windows 7 and 8.1; it needs Windows 10 version 1703)
# the installer says so and installs nothing: silently with exit code 2, and with its pages in a
# box of its own, in Ukrainian under Ukrainian settings (read through its controls' texts), closed
# with Enter, then exit code 2. On Windows 10 the same installer installs.
#
#   oldwindows.sh PACKAGES WORK SHORTCUT-READER PAGE-TEXT-READER
source "$(dirname "$0")/common.sh"
page_reader=$1
message="$product працює в Windows 10 версії 1703 або новішій і у Windows 11. На цьому комп'ютері старіша Windows, тому нічого не встановлено."

# Ukrainian settings, with a locale of the C library's made for this run, without which Wine gives
# a window no readable title.
mkdir -p "$work-locale"
trap 'status=$?; end_test "$status"; rm -rf "$work-locale"; exit "$status"' EXIT
localedef -i uk_UA -f UTF-8 "$work-locale/uk_UA.UTF-8" || exit 77

nothing_installed() { # WHAT
    wineserver --wait
    local found
    found=$(find "$drive" -iname "*$product*" -o -iname 'Abiturient*')
    [ -z "$found" ] || fail "$1: written $found"
    entry_absent HKLM && entry_absent HKCU || fail "$1: an installed-programs entry"
}

for windows in win7 win81; do
    new_prefix win64 "$windows"
    for_whom everyone
    run_installer /S
    [ "$status" -eq 2 ] || fail "the silent installer on $windows exited with $status"
    nothing_installed "silently on $windows"

    LOCPATH=$work-locale LANG=uk_UA.UTF-8 LC_ALL=uk_UA.UTF-8 wine "$installer" >>"$work/installer.log" 2>&1 &
    installer_pid=$!
    box=$(wait_for_window 90 --onlyvisible --name "^Встановлення $product\$") ||
        fail "no message in Ukrainian on $windows"
    sleep 1
    rm -f "$work-locale/box.txt"
    LOCPATH=$work-locale LANG=uk_UA.UTF-8 LC_ALL=uk_UA.UTF-8 \
        wine "$page_reader" "Встановлення $product" "$(windows_path "$work-locale/box.txt")" || true
    grep -qxF "$message" "$work-locale/box.txt" 2>/dev/null ||
        fail "the message on $windows: $(cat "$work-locale/box.txt" 2>/dev/null)"
    press "$box" Return
    installer_ended 2 "on $windows after its message"
    nothing_installed "with its pages on $windows"
done

new_prefix
for_whom everyone
run_installer /S
[ "$status" -eq 0 ] || fail "the installer on Windows 10 exited with $status"
check_entry
echo "refused on Windows 7 and 8.1 silently and in Ukrainian; installed on Windows 10"
