#!/usr/bin/env bash
# Uses a Windows download under Wine, on the X server of tests/onxserver.sh, as a user would: the
# installer run silently (/S), or the zip unpacked; the program started from there until its window
# "Form1" maps; "Так" chosen and a score of 185 and 250 entered with keys alone; the requests pane
# read back through the clipboard; the window closed. The installer is then checked for its
# Start-menu entry and its entry in the installed-programs list, and uninstalled silently, after
# which nothing of the program is left in the Wine prefix.
#
#   used.sh installer|zip PACKAGES WORK EXPECTED-TEXT-COMMAND...
set -euo pipefail
source "$(dirname "$0")/../../../tests/windowwait.sh"
kind=$1 packages=$2 work=$3
shift 3
expected_question=$("$@" diplomaQuestion)
requests_pane=$("$@" centre Memo1)

# Under a locale that the machine's C library lacks (uk_UA here), Wine writes no file whose name is
# Cyrillic, and the installer's Start-menu entry is lost; C.UTF-8 is always there.
export WINEPREFIX=$work/prefix WINEDEBUG=-all LANG=C.UTF-8
# The prefix's Wine server outlives the last program by a few seconds and writes into the prefix
# as it ends: the one of a run before is ended before its folder goes, and this run's when it ends.
end_wine() { wineserver -k >/dev/null 2>&1 || true; }
end_wine
trap end_wine EXIT
rm -rf "$work"
mkdir -p "$work"
wineboot --init >/dev/null 2>&1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

programs="$WINEPREFIX/drive_c/Program Files/Abiturient"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Абітурієнт"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Abiturient'
case $kind in
installer)
    installers=("$packages"/abiturient-*-win64.exe)
    [ -f "${installers[0]}" ] || fail "no installer in $packages"
    wine "${installers[0]}" /S
    wineserver --wait
    folder=$programs
    [ -f "$start_menu/Абітурієнт.lnk" ] || fail "no Start-menu entry: $(ls -R "$start_menu" 2>&1)"
    # Exported, the entry keeps its Cyrillic name, which a query prints in the console's code page.
    wine reg export "$uninstall_key" "$work/uninstall.reg" /y >/dev/null 2>&1
    entry=$(iconv -f UTF-16 -t UTF-8 "$work/uninstall.reg" | tr -d '\r')
    for value in '"DisplayName"="Абітурієнт"' '"DisplayVersion"="1.0.0"' '"UninstallString"='; do
        grep -qF "$value" <<<"$entry" || fail "the installed-programs entry lacks $value: $entry"
    done
    ;;
zip)
    zips=("$packages"/abiturient-*-win64.zip)
    [ -f "${zips[0]}" ] || fail "no zip in $packages"
    (cd "$work" && unzip -q "${zips[0]}")
    folder=$(find "$work" -maxdepth 1 -type d -name 'abiturient-*-win64')
    ;;
esac
[ -f "$folder/Abiturient.exe" ] || fail "no Abiturient.exe in $folder"
echo "$kind: $(cd "$folder" && find . -type f | sort | tr '\n' ' ')"

started=$(date +%s.%N)
wine "$folder/Abiturient.exe" >"$work/program.log" 2>&1 &
program=$!
window=$(wait_for_window 60 --onlyvisible --name '^Form1$') || fail "no window Form1 mapped"
echo "window mapped after $(echo "$(date +%s.%N) - $started" | bc) s"
sleep 1
window=$(wait_for_window 10 --onlyvisible --name '^Form1$') || fail "the window Form1 went away"
xdotool windowactivate --sync "$window"

# The focus starts on "Так" of the first question: Space chooses it, which opens the score entry,
# and Tab goes on to its two fields, each selected whole on the way in. The score button comes
# last in the tab order, seven Tabs on, past the three buttons and the three panes.
xdotool key --delay 100 space Tab
xdotool type --delay 50 185
xdotool key --delay 100 Tab
xdotool type --delay 50 250
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Return
sleep 1
# The requests pane now ends with the diploma question: it is read back by copying it whole.
# The panes come last in the tab order, so the pane is clicked in its middle.
read -r x y <<<"$requests_pane"
xdotool mousemove --window "$window" "$x" "$y" click 1
xdotool key --delay 100 ctrl+a ctrl+c
sleep 0.5
requests=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
grep -qF "$expected_question" <<<"$requests" || fail "the requests pane does not ask the diploma question: $requests"

# Alt+F4 asks the window manager to close the window, as its title bar's close button does.
xdotool windowactivate --sync "$window" key alt+F4
timeout 30 tail --pid="$program" -f /dev/null || fail "the program did not end when its window closed"

if [ "$kind" = installer ]; then
    # The uninstaller copies itself away and returns at once; the copy removes the folder.
    wine "$programs/Uninstall.exe" /S
    wineserver --wait
    [ ! -e "$programs" ] || fail "left after uninstalling: $(find "$programs")"
    [ ! -e "$start_menu" ] || fail "the Start-menu entry is left after uninstalling"
    ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the installed-programs entry is left"
fi
echo "$kind: used and gone"
