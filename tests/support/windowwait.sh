# Sourced by the scripts that drive a program on an X server.
#
# wait_for_window SECONDS XDOTOOL-SEARCH-ARGUMENT...
#   Prints the id of the last window `xdotool search` finds, once one is found, polled every
#   0.1 s; fails with a message only when none is found within SECONDS. A search walks the whole
#   window tree and aborts (BadWindow) when a window it walks is destroyed meanwhile, as Wine's
#   short-lived windows and a closing box are: such a search only counts as nothing found yet.
wait_for_window() {
    local seconds=$1 found
    shift
    local deadline=$((SECONDS + seconds))
    while :; do
        found=$(xdotool search "$@" 2>/dev/null) || found=
        if [ -n "$found" ]; then
            tail -n 1 <<<"$found"
            return 0
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "no window ($*) within $seconds s" >&2
            return 1
        fi
        sleep 0.1
    done
}
