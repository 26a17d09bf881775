#!/usr/bin/env bash
# Builds the benchmarks in bench/ (installing what is missing) and runs them all, printing every
# figure: the machine, start-up against the plain-Qt baseline (offscreen and on xcb), the cost of
# each handler beside a bare pane, growth over 100,000 presses, huge input in the score entry,
# huge texts in the panes and score fields, and a screen reader's walk of the window over the
# accessibility bus with such texts in it.
#
#   scripts/bench.sh                   the full run (about ten minutes, 2.5 GB of memory at most)
#   scripts/bench.sh --smoke           every benchmark once with a tiny count: proves they run,
#                                      measures nothing worth reading
#   scripts/bench.sh --bin-dir DIR     use the benchmarks already built in DIR (no deps, no build)
#
# BENCH_PAIRS sets the start-up pairs (default 30, after 3 warm-up runs of each program). The
# script starts an Xvfb of its own for xcb when no DISPLAY is set; without one it says so and
# measures offscreen only. It asserts no time: it fails only when a benchmark fails to run.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
bin_dir=""
while [ $# -gt 0 ]; do
    case "$1" in
    --smoke) smoke=1 ;;
    --bin-dir) bin_dir="$2"; shift ;;
    *) echo "usage: $0 [--smoke] [--bin-dir DIR]" >&2; exit 2 ;;
    esac
    shift
done

if [ -z "$bin_dir" ]; then
    scripts/deps.sh test
    cmake --preset default -DABITURIENT_BENCHMARKS=ON >/dev/null
    # The build says nothing unless it fails.
    if ! build_log=$(cmake --build --preset default --parallel "$(nproc)" --target \
        AbiturientFirstPaint BaselineFirstPaint BaselineOurLookFirstPaint bench_handlers \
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

# ---- Start-up: each program from exec to exit after the first paint of its window.
programs=(AbiturientFirstPaint BaselineFirstPaint BaselineOurLookFirstPaint)

# One run: prints "wall_µs peak_rss_kB". The wall time is the script's own clock around
# /usr/bin/time, which measures the peak resident memory; both add the same to every program.
run_once() {
    local program=$1 platform=$2 start end
    start=${EPOCHREALTIME/[.,]/}
    if ! QT_QPA_PLATFORM=$platform timeout 60 /usr/bin/time -f %M -o "$tmp/rss" \
        "$bin_dir/$program" >"$tmp/out" 2>&1; then
        echo "$program failed on $platform:" >&2
        cat "$tmp/out" >&2
        return 1
    fi
    end=${EPOCHREALTIME/[.,]/}
    echo "$((end - start)) $(tail -1 "$tmp/rss")"
}

startup() {
    local platform=$1 pair program result order
    for program in "${programs[@]}"; do
        for _ in $(seq "$warmups"); do run_once "$program" "$platform" >/dev/null; done
    done
    : >"$tmp/runs"
    for pair in $(seq "$pairs"); do
        # Alternate the order so that neither program always runs first.
        order=("${programs[@]}")
        [ $((pair % 2)) -eq 0 ] && order=("${programs[2]}" "${programs[1]}" "${programs[0]}")
        for program in "${order[@]}"; do
            result=$(run_once "$program" "$platform")
            echo "$pair $program $result" >>"$tmp/runs"
        done
    done
    awk -v pairs="$pairs" '
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        function range(a, n, format,   i, lo, hi) {
            lo = hi = a[1]; for (i = 2; i <= n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
            return sprintf(format "–" format, lo, hi)
        }
        { wall[$2, $1] = $3 / 1000; rss[$2, $1] = $4 / 1024 }
        END {
            split("AbiturientFirstPaint BaselineFirstPaint BaselineOurLookFirstPaint", names, " ")
            printf "%-27s %10s %14s %10s %14s\n", "program", "wall ms", "min–max", "peak MB", "min–max"
            for (k = 1; k <= 3; k++) {
                for (p = 1; p <= pairs; p++) { w[p] = wall[names[k], p]; m[p] = rss[names[k], p] }
                r1 = range(w, pairs, "%.1f"); r2 = range(m, pairs, "%.1f")
                printf "%-27s %10.1f %14s %10.1f %14s\n", names[k], median(w, pairs), r1, median(m, pairs), r2
            }
            for (b = 2; b <= 3; b++) {
                for (p = 1; p <= pairs; p++) {
                    w[p] = wall[names[1], p] / wall[names[b], p]
                    m[p] = rss[names[1], p] / rss[names[b], p]
                }
                rw = range(w, pairs, "%.3f"); rm = range(m, pairs, "%.3f")
                wm = median(w, pairs); mm = median(m, pairs)
                printf "ours / %-27s wall %.3f (pairs %s), peak memory %.3f (pairs %s)", names[b], wm, rw, mm, rm
                if (b == 2)
                    printf "   targets ≤ 1.10: wall %s, memory %s", wm <= 1.10 ? "met" : "NOT met", mm <= 1.10 ? "met" : "NOT met"
                printf "\n"
            }
        }' "$tmp/runs"
}

section "Start-up, offscreen: exec to exit after the first paint, $pairs pairs after $warmups warm-up runs each (median per program, ratio pair by pair)"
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
