#!/usr/bin/env bash
# Runs a command on Qt's xcb platform, on a private X server (Xvfb, 1920 × 1080 unless told) with a
# window manager (openbox unless told; none for a bare X session; gone for openbox killed once it
# has taken the screen, which leaves its properties on the root, its check naming a window gone
# with it), both gone when it ends. With --panel, a panel of that height along the bottom takes its
# strip from the screen's free area, as a desktop's task bar does. With --scales, the command runs once at each scale factor of the list
# (comma-separated; FIRST:STEP:LAST for a range, as seq reads it) on the same X server, until one
# run fails. The command finds the desktop it runs on in ONXSERVER_SCREEN, ONXSERVER_PANEL and
# ONXSERVER_WM (and QT_SCALE_FACTOR). Exits 77 (skipped) where a tool is not installed.
#
#   tests/support/onxserver.sh [--screen WIDTHxHEIGHT] [--panel HEIGHT] [--scales LIST]
#                      [--wm none|gone|openbox|twm|icewm|fluxbox] COMMAND [ARGUMENT...]
set -uo pipefail
source "$(dirname "$0")/windowwait.sh"

screen=1920x1080
panel=0
wm=openbox
scales=()
while [ $# -gt 0 ]; do
    case "$1" in
    --screen) screen=$2; shift 2 ;;
    --panel) panel=$2; shift 2 ;;
    --wm) wm=$2; shift 2 ;;
    --scales)
        IFS=, read -ra items <<<"$2"
        for item in "${items[@]}"; do
            case "$item" in
            *:*:*) IFS=: read -r first step last <<<"$item"
                mapfile -t -O "${#scales[@]}" scales < <(LC_ALL=C seq "$first" "$step" "$last") ;;
            *) scales+=("$item") ;;
            esac
        done
        shift 2 ;;
    *) break ;;
    esac
done

case "$wm" in
none | gone | openbox | twm | icewm | fluxbox) ;;
*) echo "unknown window manager: $wm" >&2; exit 2 ;;
esac
for tool in Xvfb xmessage xprop xdotool xwininfo $(case "$wm" in none) ;; gone) echo openbox ;; *) echo "$wm" ;; esac); do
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

# Xvfb picks a free display itself and writes its number to the descriptor. It never resets:
# reset when an early client left, while other X servers and compositors started beside it, it let
# the next client in and then never answered it.
Xvfb -displayfd 3 -noreset -screen 0 "${screen}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
pids+=($!)
wait_for "$dir/display" Xvfb
export DISPLAY=":$(cat "$dir/display")"
# The window manager reads the machine's own settings (openbox's theme and the title bar's font,
# DejaVu Sans, from scripts/deps.sh), never a user's, and writes none: its home is the run's own.
mkdir -p "$dir/home"
# twm would have each new window placed by hand: it takes the position the program asks, and
# the X server's own font (the server may have no other).
printf 'UsePPosition "on"\nRandomPlacement\nTitleFont "fixed"\nResizeFont "fixed"\nMenuFont "fixed"\nIconFont "fixed"\nIconManagerFont "fixed"\n' >"$dir/home/.twmrc"
start_wm() { # the window manager of --wm, once it has taken the screen
    case "$wm" in
    none) return 0 ;;
    openbox | gone)
        XDG_CONFIG_HOME=$dir/config openbox --sm-disable --startup "sh -c 'echo up >$dir/wm'" \
            >"$dir/openbox.log" 2>&1 &
        pids+=($!)
        wait_for "$dir/wm" openbox
        [ "$wm" = gone ] || return 0
        # Killed, it tidies nothing: the X server destroys its windows, its check window among
        # them, and keeps the root's properties.
        check=$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -o '0x[0-9a-f]*')
        kill -KILL "${pids[-1]}"
        wait "${pids[-1]}" 2>/dev/null
        for _ in $(seq 200); do xwininfo -id "$check" >/dev/null 2>&1 || return 0; sleep 0.05; done
        echo "FAIL: openbox's check window outlived it" >&2
        exit 1 ;;
    twm) HOME=$dir/home twm >"$dir/twm.log" 2>&1 & ;;
    icewm) HOME=$dir/home icewm >"$dir/icewm.log" 2>&1 & ;;
    fluxbox) HOME=$dir/home fluxbox >"$dir/fluxbox.log" 2>&1 & ;;
    esac
    pids+=($!)
    # twm tells nothing of itself, but it makes its own windows (its size and info windows) at once;
    # the others name their check window, and their task bar takes its strip soon after.
    for _ in $(seq 200); do
        if [ "$wm" = twm ]; then
            xwininfo -root -children 2>/dev/null | grep -q '^ *[1-9][0-9]* child' && break
        else
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        fi
        sleep 0.05
    done
    for _ in $(seq 40); do
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, ${screen%x*}, ${screen#*x}\$" || break
        sleep 0.05
    done
    sleep 0.2 # the rest of its start
}
start_wm
# For a command that starts another window manager in place of this one.
export ONXSERVER_HOME=$dir/home

# The panel: any window with a strut; the window manager takes the strip off the free area.
if [ "$panel" -gt 0 ]; then
    width=${screen%x*} height=${screen#*x}
    xmessage -name panel -geometry "${width}x${panel}+0+$((height - panel))" panel >"$dir/panel.log" 2>&1 &
    pids+=($!)
    id=$(wait_for_window 10 --classname '^panel$') || { echo "FAIL: the panel did not show" >&2; exit 1; }
    xprop -id "$id" -f _NET_WM_STRUT_PARTIAL 32c \
        -set _NET_WM_STRUT_PARTIAL "0,0,0,$panel,0,0,0,0,0,0,0,$((width - 1))"
    for _ in $(seq 200); do
        xprop -root _NET_WORKAREA | grep -q "= 0, 0, $width, $((height - panel))" && break
        sleep 0.05
    done
fi

export QT_QPA_PLATFORM=xcb ONXSERVER_SCREEN=$screen ONXSERVER_PANEL=$panel ONXSERVER_WM=$wm
if [ ${#scales[@]} -eq 0 ]; then
    "$@"
    exit
fi
for scale in "${scales[@]}"; do
    QT_SCALE_FACTOR=$scale "$@" || exit
done
