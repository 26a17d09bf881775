#!/usr/bin/env bash
# Runs a command on Qt's xcb platform, on a private X server (Xvfb, 1920 × 1080 unless
# ONXSERVER_SCREEN names another size, such as 640x480) with a window manager (openbox), both gone
# when it ends. Exits 77 (skipped) where either is not installed.
#
#   [ONXSERVER_SCREEN=WIDTHxHEIGHT] tests/onxserver.sh COMMAND [ARGUMENT...]
set -uo pipefail

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh test)"; exit 77; }
done

dir=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

wait_for() { # a file, for at most ten seconds
    for _ in $(seq 200); do [ -s "$1" ] && return 0; sleep 0.05; done
    echo "FAIL: $2 did not start" >&2
    cat "$dir"/*.log >&2
    exit 1
}

# Xvfb picks a free display itself and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 "${ONXSERVER_SCREEN:-1920x1080}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
pids+=($!)
wait_for "$dir/display" Xvfb
export DISPLAY=":$(cat "$dir/display")"
openbox --sm-disable --startup "sh -c 'echo up >$dir/wm'" >"$dir/openbox.log" 2>&1 &
pids+=($!)
wait_for "$dir/wm" openbox

QT_QPA_PLATFORM=xcb "$@"
