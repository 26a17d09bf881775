#!/usr/bin/env bash
# Builds the benchmarks in bench/ (installing what is missing) and runs them all, printing every
# figure: the machine, start-up against the plain-Qt baseline (offscreen and on xcb, with and
# without Qt's svg plugins and our package's files installed), the cost of
# each handler beside a bare pane, growth over 100,000 presses, huge input in the score entry,
# huge texts in the panes and score fields, and a screen reader's walk of the window over the
# accessibility bus with such texts in it.
#
#   scripts/bench.sh                   the full run (about ten minutes, 2.5 GB of memory at most)
#   scripts/bench.sh --smoke           every benchmark once with a tiny count: proves they run,
#                                      measures nothing worth reading
#   scripts/bench.sh --startup         the start-up alone (a few minutes): run it before a change
#                                      that touches start-up is done
#   scripts/bench.sh --bin-dir DIR     use the benchmarks already built in DIR (no deps, no build);
#                                      DIR/.. is the build that `cmake --install` installs from
#
# BENCH_PAIRS sets the start-up pairs (default 30, after 3 warm-up runs of each program). The
# script starts an Xvfb of its own for xcb when no DISPLAY is set; without one it says so and
# measures offscreen only. It asserts no time: it fails only when a benchmark fails to run.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
startup_only=0
bin_dir=""
while [ $# -gt 0 ]; do
    case "$1" in
    --smoke) smoke=1 ;;
    --bin-dir) bin_dir="$2"; shift ;;
    --startup) startup_only=1 ;;
    *) echo "usage: $0 [--smoke] [--startup] [--bin-dir DIR]" >&2; exit 2 ;;
    esac
    shift
done

if [ -z "$bin_dir" ]; then
    scripts/deps.sh test
    cmake --preset default -DABITURIENT_BENCHMARKS=ON >/dev/null
    # The build says nothing unless it fails.
    if ! build_log=$(cmake --build --preset default --parallel "$(nproc)" --target \
        Abiturient AbiturientFirstPaint BaselineFirstPaint BaselineOurLookFirstPaint bench_handlers \
        bench_growth bench_hugeinput bench_hugetexts bench_atspiwalk 2>&1); then
        echo "$build_log" >&2
        exit 1
    fi
    bin_dir=build/bench
fi

if [ "$smoke" -eq 1 ]; then
    pairs=1 warmups=1 calls=1 presses=100 huge_chars=2000 idle_seconds=0.5 input_chars=2000 walks=1
else
    pairs=${BENCH_PAIRS:-30} warmups=3 calls=300 presses=100000 huge_chars=1000000 idle_seconds=5 \
        walks=5
    input_chars="" # the benchmark's own sizes, 1,000,000 and 10,000,000
fi

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
# Qt wants a private runtime directory; an empty one of our own keeps its warning out.
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

section() { printf '\n=== %s\n' "$*"; }

# Offscreen on a virtual 1920 × 1080 screen, which holds the whole window as a desktop does: on
# Qt's own 800 × 600 offscreen screen the window would open smaller, its layout scrolled. The
# benchmarks use the same screen when run by hand (bench/window.h).
offscreen="offscreen:configfile=$PWD/tests/screens/desktop.json"

section "Machine"
echo "cores (nproc): $(nproc)"
echo "CPU: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
echo "RAM: $(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)"
echo "OS: $(. /etc/os-release && echo "$PRETTY_NAME"), kernel $(uname -r)"
echo "Qt: $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)," \
    "compiler: $(c++ --version | head -1)"
echo "load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"

# ---- Start-up: each program from the exec to the end of its window's first paint and to its exit,
# on the machines users have: Qt's svg plugins (Debian 12's libqt6svg6, Debian 13's
# qt6-svg-plugins) there or not, and our package installed or not, which puts our scalable icon
# into the hicolor theme. Each configuration runs copies of the
# programs from a folder of its own: without the plugin, that folder's qt.conf points Qt at a
# plugin folder with every plugin but the svg ones; installed, XDG_DATA_DIRS puts a prefix with
# the package's files (as `cmake --install` lays them out, the theme's index and cache as the
# package's install leaves them) before the system's, where Qt looks for icon themes.
programs=(AbiturientFirstPaint BaselineFirstPaint BaselineOurLookFirstPaint)
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
svg_plugin=0
[ -e "$qt_plugins/imageformats/libqsvg.so" ] && svg_plugin=1

# configure NAME SVG INSTALLED: the folder of configuration NAME, with its programs and its
# environment file.
configure() {
    local name=$1 svg=$2 installed=$3 dir="$tmp/config/$1" category plugin key value
    mkdir -p "$dir"
    for program in "${programs[@]}"; do cp "$bin_dir/$program" "$dir/"; done
    : >"$dir/env"
    if [ "$svg" -eq 0 ]; then
        for category in "$qt_plugins"/*/; do
            category=$(basename "$category")
            mkdir -p "$dir/plugins/$category"
            for plugin in "$qt_plugins/$category"/*; do
                case "$(basename "$plugin")" in libqsvg.so | libqsvgicon.so) continue ;; esac
                ln -s "$plugin" "$dir/plugins/$category/"
            done
        done
        # Every other path as Qt's own, so that only the plugins differ.
        {
            echo "[Paths]"
            for key in Prefix:QT_INSTALL_PREFIX ArchData:QT_INSTALL_ARCHDATA Data:QT_INSTALL_DATA \
                Libraries:QT_INSTALL_LIBS LibraryExecutables:QT_INSTALL_LIBEXECS \
                Translations:QT_INSTALL_TRANSLATIONS; do
                value=$(qtpaths6 --query "${key#*:}")
                echo "${key%%:*}=$value"
            done
            echo "Plugins=$dir/plugins"
        } >"$dir/qt.conf"
    fi
    if [ "$installed" -eq 1 ]; then
        cmake --install "$bin_dir/.." --prefix "$dir/usr" >/dev/null
        local theme="$dir/usr/share/icons/hicolor"
        # The package's install updates the theme's cache where the tool is, beside the index
        # another package put there.
        [ -e /usr/share/icons/hicolor/index.theme ] && cp /usr/share/icons/hicolor/index.theme "$theme/"
        if [ -e /usr/share/icons/hicolor/icon-theme.cache ] && command -v gtk-update-icon-cache >/dev/null; then
            gtk-update-icon-cache --quiet --force "$theme"
        fi
        echo "XDG_DATA_DIRS=$dir/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" >>"$dir/env"
    fi
}

# The configurations measured, each "name svg installed"; with no svg plugin on this machine,
# those that need it are left out.
configurations=("no-svg-plugin 0 0" "no-svg-plugin+installed 0 1")
if [ "$svg_plugin" -eq 1 ]; then
    configurations+=("svg-plugin 1 0" "svg-plugin+installed 1 1")
else
    echo "Qt's svg plugin is not installed ($qt_plugins/imageformats/libqsvg.so): its configurations are left out"
fi
for configuration in "${configurations[@]}"; do
    # shellcheck disable=SC2086 # the three words of a configuration
    configure $configuration
done

# One run: prints "paint_µs exit_µs peak_rss_kB", from the exec to the end of the first paint (the
# time the window probe prints then) and to the exit. The script's own clock reads the exec's time
# around /usr/bin/time, which measures the peak resident memory; both add the same to every program.
run_once() {
    local dir=$1 program=$2 platform=$3 start end painted
    start=${EPOCHREALTIME/[.,]/}
    local status=0
    env $(cat "$dir/env") QT_QPA_PLATFORM="$platform" timeout 60 /usr/bin/time -f %M \
        -o "$tmp/rss" "$dir/$program" >"$tmp/out" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$program failed on $platform in $(basename "$dir") (exit status $status):" >&2
        cat "$tmp/out" "$tmp/rss" >&2
        return 1
    fi
    end=${EPOCHREALTIME/[.,]/}
    painted=$(sed -n 's/^painted at: //p' "$tmp/out")
    [ -n "$painted" ] || { echo "$program printed no paint time:" >&2; cat "$tmp/out" >&2; return 1; }
    echo "$((painted - start)) $((end - start)) $(tail -1 "$tmp/rss")"
}

# Every configuration's pairs in one run: each round runs each configuration's three programs, the
# configurations and the programs in alternating orders, so that none always runs first.
startup() {
    local platform=$1 round configuration name program result dir
    local -a order names
    for configuration in "${configurations[@]}"; do names+=("${configuration%% *}"); done
    for name in "${names[@]}"; do
        for program in "${programs[@]}"; do
            for _ in $(seq "$warmups"); do run_once "$tmp/config/$name" "$program" "$platform" >/dev/null; done
        done
    done
    : >"$tmp/runs"
    for round in $(seq "$pairs"); do
        order=("${programs[@]}")
        [ $((round % 2)) -eq 0 ] && order=("${programs[2]}" "${programs[1]}" "${programs[0]}")
        local -a configs=("${names[@]}")
        [ $((round % 2)) -eq 0 ] && configs=($(printf '%s\n' "${names[@]}" | tac))
        for name in "${configs[@]}"; do
            for program in "${order[@]}"; do
                result=$(run_once "$tmp/config/$name" "$program" "$platform")
                echo "$round $name $program $result" >>"$tmp/runs"
            done
        done
    done
    awk -v pairs="$pairs" -v configurations="${names[*]}" '
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        function range(a, n, format,   i, lo, hi) {
            lo = hi = a[1]; for (i = 2; i <= n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
            return sprintf(format "–" format, lo, hi)
        }
        { paint[$2, $3, $1] = $4 / 1000; wall[$2, $3, $1] = $5 / 1000; rss[$2, $3, $1] = $6 / 1024 }
        END {
            split("AbiturientFirstPaint BaselineFirstPaint BaselineOurLookFirstPaint", names, " ")
            n = split(configurations, config, " ")
            for (c = 1; c <= n; c++) {
                printf "\n%s\n", config[c]
                printf "  %-27s %9s %12s %9s %9s %12s\n", "program", "paint ms", "min–max", "exit ms", "peak MB", "min–max"
                for (k = 1; k <= 3; k++) {
                    for (p = 1; p <= pairs; p++) {
                        f[p] = paint[config[c], names[k], p]; w[p] = wall[config[c], names[k], p]; m[p] = rss[config[c], names[k], p]
                    }
                    r1 = range(f, pairs, "%.1f"); r2 = range(m, pairs, "%.1f")
                    printf "  %-27s %9.1f %12s %9.1f %9.1f %12s\n", names[k], median(f, pairs), r1, median(w, pairs), median(m, pairs), r2
                }
                for (b = 2; b <= 3; b++) {
                    for (p = 1; p <= pairs; p++) {
                        f[p] = paint[config[c], names[1], p] / paint[config[c], names[b], p]
                        w[p] = wall[config[c], names[1], p] / wall[config[c], names[b], p]
                        m[p] = rss[config[c], names[1], p] / rss[config[c], names[b], p]
                    }
                    rf = range(f, pairs, "%.3f")
                    fm = median(f, pairs); wm = median(w, pairs); mm = median(m, pairs)
                    printf "  ours / %-27s paint %.3f (pairs %s), exit %.3f, peak memory %.3f", names[b], fm, rf, wm, mm
                    if (b == 2) {
                        printf "   targets ≤ 1.10: paint %s, memory %s", fm <= 1.10 ? "met" : "NOT met", mm <= 1.10 ? "met" : "NOT met"
                        summary = summary sprintf("  %-26s paint %.3f  exit %.3f  peak memory %.3f\n", config[c], fm, wm, mm)
                    }
                    printf "\n"
                }
            }
            printf "\nours / plain Qt (BaselineFirstPaint), median of the pairs:\n%s", summary
        }' "$tmp/runs"
}

section "Start-up, offscreen: exec to the end of the first paint and to the exit, $pairs pairs after $warmups warm-up runs each, in each configuration (median per program, ratio pair by pair)"
startup "$offscreen"

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    # -displayfd picks a free display and writes its number once the server is ready.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$tmp/display" \
        >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
    [ -s "$tmp/display" ] && export DISPLAY=":$(cat "$tmp/display")"
fi
if [ -n "${DISPLAY:-}" ]; then
    section "Start-up, xcb on DISPLAY=$DISPLAY${xvfb_pid:+ (our Xvfb)}: the same, $pairs pairs"
    startup xcb
else
    section "Start-up, xcb: skipped, no DISPLAY and no Xvfb (apt-get install xvfb)"
fi
[ "$startup_only" -eq 1 ] && exit 0

# ---- Handler cost (Google Benchmark, offscreen).
section "Handler cost, $calls calls per benchmark"
QT_QPA_PLATFORM=$offscreen "$bin_dir/bench_handlers" --calls="$calls"

# ---- Growth.
for series in help answers; do
    for pane in window bare; do
        section "Growth: $series, $pane"
        QT_QPA_PLATFORM=$offscreen "$bin_dir/bench_growth" --series=$series --pane=$pane \
            --presses="$presses"
    done
done

# ---- Huge input: the score entry on huge field texts.
section "Huge input: the score entry on field texts of ${input_chars:-1,000,000 and 10,000,000} characters"
QT_QPA_PLATFORM=$offscreen "$bin_dir/bench_hugeinput" ${input_chars:+--chars="$input_chars"}

# ---- Huge texts in the panes and score fields.
section "Huge texts: panes and score fields holding up to $huge_chars characters"
QT_QPA_PLATFORM=$offscreen "$bin_dir/bench_hugetexts" --chars="$huge_chars" \
    --seconds="$idle_seconds"

# ---- The same texts read by a screen reader's walk over the real accessibility bus: the program
# itself on a private X display and session bus of the benchmark's own. Where a tool is missing it
# says which and measures nothing (exit code 77).
section "AT-SPI walk over the accessibility bus, with up to $huge_chars characters in a pane and a field"
"$bin_dir/bench_atspiwalk" --chars="$huge_chars" --walks="$walks" || [ $? -eq 77 ]

printf '\nload average after the run: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
