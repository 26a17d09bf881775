# Sourced by the tests that use the Windows downloads under Wine, on the X server of
# tests/support/onxserver.sh, as a Windows user meets them. Each test has a Wine prefix of its own,
# made new, with a home folder of its own (Wine puts the user's desktop there), English regional
# settings and no menu entries written to the machine's desktop.
#
#   SCRIPT PACKAGES WORK SHORTCUT-READER [ARGUMENT...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/support/windowwait.sh"
packages=$1 work=$2 shortcut_reader=$3
shift 3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The texts the installer shows under English settings, and its facts, as a user reads them.
product=Абітурієнт
version=1.0.0
publisher='the Abiturient developers'
description='Adviser for a school leaver applying for an IT specialty'
installer=$packages/abiturient-$version-win64.exe
# The wizard's title ends in a space (its page's caption); a message box's does not.
setup_title="^$product Setup ?\$"
uninstall_title="^$product Uninstall ?\$"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Abiturient'
[ -f "$installer" ] || fail "no installer in $packages"

# The prefix's Wine server outlives the last program by a few seconds and writes into the prefix
# as it ends: the one of a run before is ended before its folder goes, and this run's when it ends.
end_wine() { WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true; }
# A prefix takes over a gigabyte: a test that passes removes its folder; one that fails keeps it to
# be looked into. The test's exit code, where a trap of its own passes it.
end_test() {
    local status=${1:-$?}
    end_wine
    [ "$status" -ne 0 ] || rm -rf "$work"
}
trap end_test EXIT

# new_prefix [win32] [win10|win81|win7]: a 64-bit prefix unless told, reporting Windows 10 unless
# told (a new prefix of Wine 8 reports Windows 7, one of Wine 10 Windows 10).
new_prefix() {
    end_wine
    rm -rf "$work"
    mkdir -p "$work/home"
    # Under a locale that the machine's C library lacks (uk_UA here), Wine writes no file whose
    # name is Cyrillic; C.UTF-8 is always there.
    export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all LANG=C.UTF-8
    export WINEDLLOVERRIDES=winemenubuilder.exe=d
    if [ "${1:-}" = win32 ]; then export WINEARCH=win32; else unset WINEARCH; fi
    wineboot --init >/dev/null 2>&1
    winecfg -v "${2:-win10}" >/dev/null 2>&1
    wineserver --wait
    drive=$WINEPREFIX/drive_c
    profile=$(find "$drive/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
}

# for_whom everyone|me: where an install of that kind goes.
for_whom() {
    case $1 in
    everyone)
        folder="$drive/Program Files/Abiturient"
        start_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$product.lnk"
        desktop="$drive/users/Public/Desktop/$product.lnk"
        hive=HKLM other_hive=HKCU switch=/AllUsers
        ;;
    me)
        folder="$profile/AppData/Local/Programs/Abiturient"
        start_menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$product.lnk"
        desktop="$profile/Desktop/$product.lnk"
        hive=HKCU other_hive=HKLM switch=/CurrentUser
        ;;
    esac
}

windows_path() { winepath -w "$1" 2>/dev/null; }

# run_installer [ARGUMENT...]: runs it to its end (wine waits for it); its exit code is in $status.
run_installer() {
    status=0
    wine "$installer" "$@" || status=$?
}

# installer_ended CODE WHAT: the installer of $installer_pid ends within a minute, with exit code
# CODE; fails, naming WHAT (the step it was ended by), where it does not.
installer_ended() {
    timeout 60 tail --pid="$installer_pid" -f /dev/null || fail "the installer did not end $2"
    status=0
    wait "$installer_pid" || status=$?
    [ "$status" -eq "$1" ] || fail "the installer exited with $status $2"
}

# open_installer WHAT: the installer started with its pages, as a double click starts it, until
# its first window shows, whose id is in $shown (its process in $installer_pid); fails with WHAT
# where none shows.
open_installer() {
    wine "$installer" >>"$work/installer.log" 2>&1 &
    installer_pid=$!
    shown=$(wait_for_window 90 --onlyvisible --name "$setup_title") || fail "$1"
    sleep 1
}

# The installed-programs entry of $hive, exported from the 64-bit view into $entry; fails where
# there is none.
read_entry() {
    rm -f "$work/entry.reg"
    wine reg export "$hive\\$uninstall_key" "$(windows_path "$work/entry.reg")" /reg:64 /y \
        >/dev/null 2>&1 || fail "no installed-programs entry in $hive (64-bit view)"
    entry=$(iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' | sed 's/\\\\/\\/g')
}

entry_absent() { # HIVE [32|64]
    ! wine reg query "$1\\$uninstall_key" "/reg:${2:-64}" >/dev/null 2>&1
}

check_entry() {
    read_entry
    local place
    place=$(windows_path "$folder")
    for value in "\"DisplayName\"=\"$product\"" "\"DisplayVersion\"=\"$version\"" \
        "\"Publisher\"=\"$publisher\"" "\"InstallLocation\"=\"$place\"" \
        "\"DisplayIcon\"=\"$place\\Abiturient.exe,0\"" \
        "\"UninstallString\"=\"\\\"$place\\Uninstall.exe\\\"\"" \
        "\"QuietUninstallString\"=\"\\\"$place\\Uninstall.exe\\\" /S _?=$place\""; do
        grep -qxF "$value" <<<"$entry" || fail "the entry lacks $value: $entry"
    done
    local size actual
    size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' <<<"$entry")
    [ -n "$size" ] || fail "the entry has no EstimatedSize: $entry"
    actual=$(du -sk --apparent-size "$folder" | cut -f1)
    size=$((16#$size))
    [ $((size * 10)) -ge $((actual * 9)) ] && [ $((size * 10)) -le $((actual * 11)) ] ||
        fail "EstimatedSize is $size KB; the folder holds $actual KB"
    entry_absent "$hive" 32 || [ "$hive" = HKCU ] ||
        fail "the entry is in the 32-bit view (Wow6432Node) too"
    entry_absent "$other_hive" || fail "an entry in $other_hive too"
}

# check_shortcut LNK: it starts the installed program in its folder, with its icon and description.
check_shortcut() {
    [ -f "$1" ] || fail "no shortcut $1"
    rm -f "$work/shortcut.txt"
    wine "$shortcut_reader" "$(windows_path "$1")" "$(windows_path "$work/shortcut.txt")" ||
        fail "the shortcut $1 cannot be read"
    local place read
    place=$(windows_path "$folder")
    read=$(cat "$work/shortcut.txt")
    for line in "target=$place\\Abiturient.exe" "arguments=" "folder=$place" \
        "icon=$place\\Abiturient.exe" icon_index=0 "description=$description"; do
        grep -qxF "$line" <<<"$read" || fail "the shortcut $1 lacks $line: $read"
    done
}

# start_through LNK: the program started as a double click on the shortcut starts it; prints
# the window's id once it has mapped and stayed.
start_through() {
    local started
    started=$(date +%s.%N)
    wine start "$(windows_path "$1")" >>"$work/program.log" 2>&1 || fail "wine start $1 failed"
    wait_for_window 90 --onlyvisible --name '^Form1$' >/dev/null ||
        fail "no window Form1 mapped after starting $1"
    echo "window mapped after $(echo "$(date +%s.%N) - $started" | bc) s" >&2
    sleep 1
    wait_for_window 10 --onlyvisible --name '^Form1$' || fail "the window Form1 went away"
}

# wait_gone SECONDS XDOTOOL-SEARCH-ARGUMENT...: polls until no such window is left.
wait_gone() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    while xdotool search "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "a window ($*) is still there after $seconds s"
        sleep 0.2
    done
}

# close_program WINDOW: as the title bar's close button does; then until its process is gone,
# which Wine's server knows once nothing runs in the prefix.
close_program() {
    xdotool windowactivate --sync "$1" key alt+F4
    wait_gone 30 --onlyvisible --name '^Form1$'
    timeout 60 wineserver --wait || fail "the prefix's programs did not end"
}

# press WINDOW KEY...: to the window, once it has the focus.
press() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" key --delay 300 "$@"
}

# A window of that title other than the ones given.
# press_in TITLE KEY...: presses the keys in the newest visible window of that title. A box shown
# before the installer's first page may be made anew by Wine once shown, leaving the window found
# first gone: the window is then found again, for a few tries. The window that took them is in
# $pressed.
press_in() {
    local title=$1
    shift
    for _ in 1 2 3 4 5; do
        pressed=$(wait_for_window 10 --onlyvisible --name "$title") || break
        xdotool windowactivate --sync "$pressed" key --delay 300 "$@" 2>/dev/null && return 0
        sleep 0.5
    done
    fail "no window ($title) took the keys $*"
}
wait_for_another() { # SECONDS TITLE [ID...]
    local seconds=$1 title=$2 found
    shift 2
    local deadline=$((SECONDS + seconds)) exclude
    exclude=$(printf '%s\n' "$@")
    while :; do
        found=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -vxF "$exclude" | tail -n 1) || true
        [ -n "$found" ] && { echo "$found"; return 0; }
        [ "$SECONDS" -lt "$deadline" ] || fail "no new window ($title) within $seconds s"
        sleep 0.1
    done
}

# to_install WIZARD: Next through the welcome, the for-whom and the folder pages, and Install on
# the components page.
to_install() {
    for page in welcome for-whom folder components; do
        press "$1" Return
        sleep 1
    done
}

# past_question QUESTION: "Yes" to the installer's question over an installed copy, and its pages
# through to Install, until the box it then shows: the pages' window in $wizard, the box in $box.
past_question() {
    press "$1" Return
    wizard=$(wait_for_another 60 "$setup_title" "$1")
    sleep 1
    to_install "$wizard"
    box=$(wait_for_another 60 "$setup_title" "$1" "$wizard")
    sleep 0.5
}

# The files of the install folder with their checksums, to tell that nothing has changed; the
# user's own file of spoil_copy aside.
own_file=notes.txt own_text='185,25 for 122'
fingerprint() {
    (cd "$folder" && find . -type f ! -name "$own_file" -print0 | sort -z | xargs -0 sha256sum)
}

# spoil_copy: the installed copy as a user may leave it, so that a reinstall which did nothing is
# told from one that put the program back: a file of the program's changed, another deleted, and
# a file of the user's own beside them.
spoil_copy() {
    printf 'changed\r\n' >>"$folder/LICENSE.txt"
    rm "$folder/qt.conf"
    printf '%s\r\n' "$own_text" >"$folder/$own_file"
}

# restored_copy FINGERPRINT WHAT: after WHAT, the program's files are again those of FINGERPRINT,
# and the user's own file is as spoil_copy left it.
restored_copy() {
    local after
    after=$(fingerprint)
    [ "$after" = "$1" ] || fail "$2 did not put back the program's files: $(diff <(echo "$1") <(echo "$after"))"
    [ "$(tr -d '\r' <"$folder/$own_file")" = "$own_text" ] || fail "$2 changed the user's own file"
}

# Nothing of the program is left: no folder, no shortcut, no entry in either view, no copy of the
# uninstaller in %TEMP%.
check_gone() {
    no_uninstaller_copy
    [ ! -e "$folder" ] || fail "left after uninstalling: $(find "$folder")"
    [ ! -e "$start_menu" ] || fail "the Start-menu shortcut is left after uninstalling"
    [ ! -e "$desktop" ] || fail "the desktop shortcut is left after uninstalling"
    entry_absent "$hive" && entry_absent "$hive" 32 || fail "the installed-programs entry is left"
}

# The uninstaller's copy of itself (%TEMP%\~nsuN.tmp), once what it leaves behind has had a
# minute to go.
no_uninstaller_copy() {
    local deadline=$((SECONDS + 60)) left
    while left=$(find "$drive" -iname '~nsu*.tmp'); [ -n "$left" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the uninstaller's copy is left: $left"
        sleep 0.2
    done
}

# run_quiet_uninstall: the entry's QuietUninstallString, as a deployment tool runs it, from a batch
# file (wine would quote an argument with a space); its exit code is in $status.
run_quiet_uninstall() {
    read_entry
    local command
    command=$(sed -n 's/^"QuietUninstallString"="\(.*\)"$/\1/p' <<<"$entry" | sed 's/\\"/"/g')
    [ -n "$command" ] || fail "the entry has no QuietUninstallString: $entry"
    printf '%s\r\nexit %%errorlevel%%\r\n' "$command" >"$work/quiet.bat"
    status=0
    wine cmd /c "$(windows_path "$work/quiet.bat")" >>"$work/uninstall.log" 2>&1 || status=$?
}

# The entry's quiet uninstall, which must succeed; then until the prefix's programs have ended.
uninstall_quietly() {
    run_quiet_uninstall
    [ "$status" -eq 0 ] || fail "the quiet uninstall exited with $status"
    timeout 60 wineserver --wait || fail "the prefix's programs did not end after the uninstall"
}
