#!/usr/bin/env bash
# Remakes docs/screenshot.png: builds the program, starts it on a virtual X display, answers a
# typical consultation with the mouse and the keyboard (certificates "Так", score 185 and 250,
# diploma "Так", work "Ні", payment "Ні", the second skill item, then the help) and saves the
# window's picture. With --windows, the same with the Windows build under Wine (scripts/windows.sh
# makes it), into docs/screenshot-windows.png. With --small, the same on a 1280 × 800 screen with
# a window manager (openbox), the whole screen into docs/small-screen.png.
#
#   scripts/screenshot.sh [--windows | --small]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --on-display ]; then
    scripts/deps.sh run xvfb xauth xdotool imagemagick openbox
    screen=1400x800
    [ "${1:-}" = --small ] && screen=1280x800
    if [ "${1:-}" = --windows ]; then
        [ -f build-windows/Abiturient.exe ] || { echo "run scripts/windows.sh first" >&2; exit 1; }
    else
        cmake --preset default >/dev/null
        cmake --build --preset default --parallel "$(nproc)" --target Abiturient
    fi
    exec xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24 -dpi 96" \
        "$0" --on-display "${1:-}"
fi

unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORMTHEME
# Ukrainian regional settings, so the score shows with their decimal comma. Qt reads them from
# the environment whether or not the C library has that locale, and so does Wine.
if [ "${2:-}" = --windows ]; then
    picture=docs/screenshot-windows.png
    qt_bin=$(sed -n 's/^Qt6_DIR:PATH=\(.*\)\/lib\/cmake\/Qt6$/\1\/bin/p' build-windows/CMakeCache.txt)
    LC_ALL=uk_UA.UTF-8 LANG=uk_UA.UTF-8 tests/underwine.sh "$PWD/build-windows/wine" "$qt_bin" build-windows/Abiturient.exe &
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

source tests/windowwait.sh
window=$(wait_for_window 30 --onlyvisible --name '^Form1$')
settle() { sleep 0.3; }
settle

# Points inside the controls, in the window's coordinates as laid out in src/ui/form1.ui:
# a radio item is clicked on its circle, left of its text.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    settle
}
type_into() { # an edit at x y: select what it holds and type over it
    click "$1" "$2"
    xdotool key --window "$window" ctrl+a
    xdotool type --window "$window" "$3"
    settle
}

click 46 111               # RadioGroup1: Так
type_into 730 138 185      # Edit1, the whole part
type_into 730 186 250      # Edit2, the fractional part
click 744 372              # Ввести конкурсний бал
click 46 231               # RadioGroup2: Так
click 46 370               # RadioGroup3: Ні
click 46 490               # RadioGroup4: Ні
click 46 610               # RadioGroup5: the second item
click 744 412              # Допомога

mkdir -p docs
captured=$window
[ "${2:-}" = --small ] && captured=root
import -window "$captured" -define png:exclude-chunks=date,time "$picture"
echo "saved $picture"
