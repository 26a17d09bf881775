#!/usr/bin/env bash
# Builds Qt for Windows once from Debian's own qtbase source, of the same version as the host's
# qt6-base-dev (whose moc, uic and rcc the cross build uses), and prints the folder it is installed
# in. The build lives in a cache outside the clone, keyed by the version and the options below, so
# a second run only prints the folder. Needs the packages of `scripts/deps.sh windows`.
set -euo pipefail
cd "$(dirname "$0")/.."
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    # Only what the program and its tests use: Core, Gui, Widgets and Test.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    # Debian's source drops the tablet header that the Windows platform plugin includes.
    -DFEATURE_tabletevent=OFF
    # Windows has none of these libraries: Qt's own copies are built in.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_libpng=OFF -DFEATURE_system_libjpeg=OFF
)
key=$( (printf '%s\n' "$version" "${options[@]}"; cat "$toolchain") | sha256sum | cut -c1-12)
cache=${ABITURIENT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/abiturient}
prefix=$cache/qt-windows-${version%%+*}-$key

# The cache is made whole in a folder of its own and put in place under its name, complete, in one
# rename: a build that fails or is interrupted leaves no folder that looks complete, and a complete
# one is never written again. A second run waits for the build of the first, then finds its cache.
if [ ! -f "$prefix/.complete" ]; then
    mkdir -p "$cache"
    exec 9>"$cache/qt-windows-$key.lock"
    flock 9
fi
if [ ! -f "$prefix/.complete" ]; then
    work=$cache/qt-windows-work-$key
    rm -rf "$work"
    mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial"
    # The machine's sources list binary packages only; a private list of the same archives'
    # source packages fetches qtbase without touching the machine's own apt settings.
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/*.sources \
        >"$work/apt/sources.list.d/source.sources"
    apt_options=(-o "Dir::Etc::SourceParts=$work/apt/sources.list.d" -o Dir::Etc::SourceList=/dev/null
                 -o "Dir::State::Lists=$work/apt/lists" -o APT::Sandbox::User=root)
    apt-get "${apt_options[@]}" update -qq >&2
    (cd "$work" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version" >&2)
    source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    echo "Building Qt $version for Windows into $prefix (about 4 minutes on 15 cores)" >&2
    cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
        { tail -n 40 "$work/configure.log" >&2; exit 1; }
    cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
        { grep -m 20 -B 5 'error' "$work/build.log" >&2; exit 1; }
    # Installed for the prefix, into a staging folder beside it (DESTDIR keeps the prefix's own
    # paths in what is installed).
    DESTDIR=$work/install cmake --install "$work/build" >"$work/install.log" 2>&1 ||
        { tail -n 20 "$work/install.log" >&2; exit 1; }
    staged=$work/install$prefix
    archive=$(. /etc/os-release && echo "Debian $VERSION_ID, the $VERSION_CODENAME archive")
    # What Qt's licence asks us to pass on with its libraries: its licence texts, where its
    # source is and how it was built.
    mkdir -p "$staged/licenses"
    cp "$source_dir"/LICENSES/*.txt "$staged/licenses/"
    {
        echo "Qt $version (qtbase), built for Windows from Debian's source package qt6-base $version:"
        echo "  apt-get source qt6-base=$version   ($archive)"
        echo "configured with CMake, MinGW-w64 (the toolchain file cmake/mingw-w64-x86_64.cmake of"
        echo "this program's source) and these options:"
        printf '  %s\n' "${options[@]}"
    } >"$staged/licenses/SOURCE.txt"
    # Qt's own texts in other languages come in a module of their own; the files are the same on
    # every platform, so the host's (of the same version) fill Qt's translations folder.
    mkdir -p "$staged/translations"
    cp /usr/share/qt6/translations/qtbase_*.qm "$staged/translations/"
    touch "$staged/.complete"
    # What is left of an older layout of the cache, or of a run that failed before this one.
    rm -rf "$prefix"
    mv "$staged" "$prefix"
    rm -rf "$work"
fi
echo "$prefix"
