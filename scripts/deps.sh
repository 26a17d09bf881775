#!/usr/bin/env bash
# Installs the Debian packages (Debian 12 or 13) that a command needs, when any is missing. As root it installs
# them with apt-get; otherwise it prints the command to run and fails.
#
#   scripts/deps.sh run [PACKAGE...]    what building and starting the program needs
#   scripts/deps.sh test [PACKAGE...]   that, and what the tests, benchmarks and fuzz targets need
#   scripts/deps.sh windows [PACKAGE...] what the Windows build, its packages and its tests need
set -euo pipefail

run_packages=(
    cmake g++ make            # the build
    qt6-base-dev              # Qt Widgets and Qt Test, with uic and moc
    librsvg2-bin              # rsvg-convert: the windows' icon, drawn from the scalable one
    pkg-config libxcb1-dev    # a box kept off X's task bars; the desktop in device pixels
    # The window's font where the Windows one is missing, Liberation Sans Narrow: Debian 13 moved it
    # out of fonts-liberation (which only recommends it) into a package of its own.
    fonts-liberation fonts-liberation-sans-narrow\|fonts-liberation
    qt6-translations-l10n     # Qt's own texts in Ukrainian
)
test_packages=(
    dpkg-dev file             # the Debian package: dpkg-shlibdeps reads its dependencies off the binary
    desktop-file-utils        # desktop-file-validate, for the installed desktop entry
    appstream                 # appstreamcli, for the installed metainfo
    lintian                   # lintian, for the built Debian package and its manual page
    clang libclang-rt-dev     # the fuzz targets of fuzz/ (libFuzzer and clang's sanitizers)
    libbenchmark-dev          # Google Benchmark, for the benchmarks in bench/
    time xvfb                 # scripts/bench.sh: /usr/bin/time for peak memory, an X server for xcb
    # scripts/bench.sh: a user's desktop, with Qt's svg plugins (qt6-svg-plugins on Debian 13,
    # inside libqt6svg6 on Debian 12)
    qt6-svg-plugins\|libqt6svg6
    hicolor-icon-theme        # the icon theme our package installs its icon into
    orca at-spi2-core dbus    # tst_screenreader: the screen reader, the accessibility bus, a session bus
    openbox xdotool           # tst_screenreader: a window manager, and keys sent as the keyboard does
    fonts-dejavu-core         # the font of the window manager's title bars on the tests' X servers
    x11-utils                 # tests/support/onxserver.sh: xmessage and xprop, for a panel strut
    twm icewm                 # tst_windowfit: a window manager that tells no frame, one with a task bar
    python3-gi gir1.2-atspi-2.0  # tst_accessiblesession: its AT-SPI client
    xclip                     # bench_atspiwalk: what it pastes, on the clipboard
    fonts-urw-base35          # tst_highdpi_nimbus: Nimbus Sans Narrow, the window's next substitute font
    qt6-wayland               # tst_waylandfit: Qt's Wayland platform
    kwin-wayland kwin-style-breeze xwayland  # tst_waylandfit: KWin, its frame, an X11 panel in it
    weston                    # tst_waylandfit: a compositor where Qt draws the frame
)

windows_packages=(
    cmake ninja-build qt6-base-dev     # the cross build takes moc, uic and rcc from the host's Qt
    dpkg-dev xz-utils                  # apt-get source: Qt's own source, from Debian's archive
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    librsvg2-bin icoutils              # the Windows icon, made from the scalable one
    qt6-translations-l10n              # Qt's own texts in Ukrainian, shipped with the program
    fonts-liberation fonts-liberation-sans-narrow\|fonts-liberation  # the tests' fonts, offscreen
    nsis                               # the installer
    netpbm                             # its welcome page's picture, a BMP of the icon's artwork
    wine wine64 wine32:i386            # the tests; the installer's stub is a 32-bit program
    xvfb openbox xdotool xclip         # the installed program, started and used on an X server
    unzip                              # the zip, unpacked and compared with the installed files
    locales                            # the installer under Ukrainian settings: a locale made for it
)

case "${1:-}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
windows) packages=("${windows_packages[@]}") ;;
*) echo "usage: $0 run|test|windows [PACKAGE...]" >&2; exit 2 ;;
esac
shift
packages+=("$@")

# An entry `a|b` names one thing by the package that holds it on one release or the other: the
# first of them that the release has (as apt's lists tell) is the one wanted.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
first_known() {
    local package
    for package in ${1//|/ }; do
        apt-cache show "$package" >/dev/null 2>&1 && { echo "$package"; return; }
    done
    echo "${1%%|*}"
}
missing=()
for entry in "${packages[@]}"; do
    installed "$(first_known "$entry")" || missing+=("$entry")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    # A package of another architecture (Wine's 32-bit half) needs that architecture first.
    for package in "${missing[@]}"; do
        arch=${package#*:}
        if [ "$arch" != "$package" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
            dpkg --add-architecture "$arch"
        fi
    done
    # Another install running meanwhile (a second command, the system's own updates) holds the
    # package lock for a while: wait for it rather than fail.
    lock=(-o DPkg::Lock::Timeout=600)
    apt-get "${lock[@]}" update -qq
    # Read off the lists just fetched, which a fresh machine has none of before.
    for i in "${!missing[@]}"; do missing[i]=$(first_known "${missing[i]}"); done
    apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
else
    for i in "${!missing[@]}"; do missing[i]=$(first_known "${missing[i]}"); done
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
