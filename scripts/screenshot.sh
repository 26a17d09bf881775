#!/usr/bin/env bash
# Remakes docs/screenshot.png: builds the program, starts it on a virtual X display, answers a
# typical consultation with the mouse and the keyboard (certificates "Так", score 185 and 250,
# diploma "Так", work "Ні", payment "Ні", the second skill item, then the help), clicking each
# control at its place in the window's layout as the tests expect it, and saves the window's
# picture. With --windows, the same with the Windows build under Wine (scripts/windows.sh
# makes it), into docs/screenshot-windows.png. With --small, the same on a 1280 × 800 screen with
# a window manager (openbox), the whole screen into docs/small-screen.png. With --installer, the
# Windows installer (scripts/windows.sh makes it) under Wine with openbox, under Ukrainian settings:
# the for-whom, components and last pages and the question over the installed version, side by
# side in docs/installer.png.
#
#   scripts/screenshot.sh [--windows | --small | --installer]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --on-display ]; then
    scripts/deps.sh run xvfb xauth xdotool imagemagick openbox locales
    screen=1400x800
    [ "${1:-}" = --small ] && screen=1280x800
    if [ "${1:-}" = --installer ]; then
        ls build-windows/packaging/windows/tests/packages/abiturient-*-win64.exe >/dev/null ||
            { echo "run scripts/windows.sh first" >&2; exit 1; }
    elif [ "${1:-}" = --windows ]; then
        [ -f build-windows/Abiturient.exe ] && [ -f build-windows/expectedtext.exe ] ||
            { echo "run scripts/windows.sh first" >&2; exit 1; }
    else
        cmake --preset default >/dev/null
        cmake --build --preset default --parallel "$(nproc)" --target Abiturient expectedtext
    fi
    exec xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24 -dpi 96" \
        "$0" --on-display "${1:-}"
fi

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORMTHEME
source tests/support/windowwait.sh

if [ "${2:-}" = --installer ]; then
    work=$PWD/build-windows/screenshot-installer
    rm -rf "$work"
    mkdir -p "$work/home" "$work/locale"
    # Wine writes Cyrillic file names (the shortcuts) only under a locale the C library has: the
    # Ukrainian one is made for this run alone.
    localedef -i uk_UA -f UTF-8 "$work/locale/uk_UA.UTF-8"
    export LOCPATH=$work/locale LANG=uk_UA.UTF-8 LC_ALL=uk_UA.UTF-8 HOME=$work/home
    export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
    openbox --sm-disable &
    wineboot --init >/dev/null 2>&1
    winecfg -v win10 >/dev/null 2>&1 # the installer refuses the Windows 7 that a new prefix reports
    wineserver --wait
    trap 'wineserver -k 2>/dev/null || true; kill %1 2>/dev/null || true' EXIT
    installer=$(ls build-windows/packaging/windows/tests/packages/abiturient-*-win64.exe | head -n 1)
    title='^Встановлення Абітурієнт'
    shot() { # WINDOW NAME
        sleep 1.5
        import -frame -window "$1" -define png:exclude-chunks=date,time "$work/$2.png"
    }
    press() { xdotool windowactivate --sync "$1" key --delay 300 "${@:2}"; sleep 1; }
    wine "$installer" &
    wizard=$(wait_for_window 60 --onlyvisible --name "$title")
    sleep 1
    press "$wizard" Return # the welcome page
    shot "$wizard" 1-for-whom
    press "$wizard" Return Return # for whom, the folder
    shot "$wizard" 2-components
    press "$wizard" Return # Install
    for _ in $(seq 300); do
        wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Abiturient' \
            /v EstimatedSize /reg:64 >/dev/null 2>&1 && break
        sleep 0.2
    done
    shot "$wizard" 3-finish
    press "$wizard" Return # Finish, which starts the program
    program=$(wait_for_window 60 --onlyvisible --name '^Form1$')
    sleep 2
    xdotool windowactivate --sync "$program" key alt+F4
    wineserver --wait
    wine "$installer" &
    question=$(wait_for_window 60 --onlyvisible --name "$title")
    shot "$question" 4-again
    press "$question" Tab Return # No
    wineserver --wait
    mkdir -p docs
    montage "$work"/[1-4]-*.png -tile 2x2 -geometry +8+8 -background white \
        -define png:exclude-chunks=date,time docs/installer.png
    echo "saved docs/installer.png"
    exit 0
fi
# The controls' places come from the tests' expected side (expected/expectedtext.cpp), asked before
# the program starts: for Windows, it runs under Wine too, as the build runs its tests
# (build-windows/underwine.sh, cmake/windows.cmake).
if [ "${2:-}" = --windows ]; then
    expected=(build-windows/underwine.sh "$PWD/build-windows/expectedtext.exe")
else
    expected=(build/expected/expectedtext)
fi
declare -A place
for control in "RadioGroup1 0" Edit1 Edit2 Button4 "RadioGroup2 0" "RadioGroup3 1" "RadioGroup4 1" \
    "RadioGroup5 1" Button2; do
    # shellcheck disable=SC2086 # a control's name and its item
    place[$control]=$("${expected[@]}" centre $control)
done

# Ukrainian regional settings, so the score shows with their decimal comma. Qt reads them from
# the environment whether or not the C library has that locale, and so does Wine.
if [ "${2:-}" = --windows ]; then
    picture=docs/screenshot-windows.png
    LC_ALL=uk_UA.UTF-8 LANG=uk_UA.UTF-8 build-windows/underwine.sh "$PWD/build-windows/Abiturient.exe" &
else
    picture=docs/screenshot.png
    if [ "${2:-}" = --small ]; then
        picture=docs/small-screen.png
        openbox --sm-disable &
        sleep 1
    fi
    LC_ALL=uk_UA.UTF-8 QT_QPA_PLATFORM=xcb build/src/Abiturient &
fi
program=$!
trap 'kill "$program" 2>/dev/null || true; kill %1 2>/dev/null || true' EXIT

window=$(wait_for_window 30 --onlyvisible --name '^Form1$')
settle() { sleep 0.3; }
settle

# A control (or a radio group's item) clicked in its middle, in the window's coordinates.
click() {
    local x y
    read -r x y <<<"${place[$1]}"
    xdotool mousemove --window "$window" "$x" "$y" click 1
    settle
}
type_into() { # an edit: select what it holds and type over it
    click "$1"
    xdotool key --window "$window" ctrl+a
    xdotool type --window "$window" "$2"
    settle
}

click "RadioGroup1 0"      # Так
type_into Edit1 185        # the whole part
type_into Edit2 250        # the fractional part
click Button4              # Ввести конкурсний бал
click "RadioGroup2 0"      # Так
click "RadioGroup3 1"      # Ні
click "RadioGroup4 1"      # Ні
click "RadioGroup5 1"      # the second skill item
click Button2              # Допомога

mkdir -p docs
captured=$window
[ "${2:-}" = --small ] && captured=root
import -window "$captured" -define png:exclude-chunks=date,time "$picture"
echo "saved $picture"
