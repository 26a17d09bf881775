#!/usr/bin/env bash
# Runs a command on Qt's Wayland platform in a private compositor (a socket and runtime folder of
# its own, a session bus of its own, gone when it ends; at most two minutes in all):
#   kwin    KWin on its virtual output, which draws the frame itself; with --panel, an X11 dock of
#           that height along the bottom (through Xwayland) takes its strip from the free area;
#   weston  Weston's headless output with its desktop shell, whose panel along the top takes its
#           strip; Qt draws the window's frame there.
# The screen is 1366 × 768 unless told; --desktop names the desktop to Qt (XDG_CURRENT_DESKTOP: KDE
# in KWin, none in Weston unless told; GNOME has Qt 6.8 draw its Adwaita frame). The command asks the compositor where its windows lie with
# "$ONWAYLAND_FRAMES": one line per window (the panel's too), its caption, frame and the free area
# as "CAPTION x,y,w,h x,y,w,h". Exits 77 (skipped) where a tool is not installed.
#
#   tests/onwayland.sh --compositor kwin|weston [--screen WIDTHxHEIGHT] [--panel HEIGHT]
#                      [--desktop NAME] COMMAND [ARGUMENT...]
set -uo pipefail

compositor=
screen=1366x768
panel=0
desktop=
while [ $# -gt 0 ]; do
    case "$1" in
    --compositor) compositor=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --panel) panel=$2; shift 2 ;;
    --desktop) desktop=$2; shift 2 ;;
    --frames) frames_of=$2; shift 2 ;;
    *) break ;;
    esac
done
width=${screen%x*}
height=${screen#*x}

# Asked by the command: the compositor's own figures for its windows.
if [ -n "${frames_of:-}" ]; then
    case "$frames_of" in
    kwin)
        # A KWin script prints each normal window's frame and its placement area into KWin's log.
        mark=frames$RANDOM$RANDOM
        script=$ONWAYLAND_DIR/$mark.js
        cat >"$script" <<EOF
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
const r = (g) => [g.x, g.y, g.width, g.height].join(",");
for (const w of windows) {
    if (w.normalWindow || w.dialog || w.dock)
        print("$mark " + w.caption + " " + r(w.frameGeometry) + " " +
              r(workspace.clientArea(KWin.PlacementArea, w)));
}
print("$mark end");
EOF
        dbus-send --session --dest=org.kde.KWin --print-reply /Scripting \
            org.kde.kwin.Scripting.loadScript "string:$script" "string:$mark" >/dev/null || exit 1
        dbus-send --session --dest=org.kde.KWin --print-reply /Scripting \
            org.kde.kwin.Scripting.start >/dev/null || exit 1
        for _ in $(seq 100); do grep -q "$mark end" "$ONWAYLAND_DIR/compositor.log" && break; sleep 0.05; done
        dbus-send --session --dest=org.kde.KWin --print-reply /Scripting \
            org.kde.kwin.Scripting.unloadScript "string:$mark" >/dev/null
        sed -n "s/^js: $mark \(.* [-0-9.,]* [-0-9.,]*\)\$/\1/p" "$ONWAYLAND_DIR/compositor.log"
        ;;
    weston)
        # Weston's scene graph: each top-level window's view, and the panel's, whose strip leaves
        # the free area.
        WAYLAND_DISPLAY=$ONWAYLAND_SOCKET timeout 10 weston-debug scene-graph | awk -v q="'" '
            function rect(line,   p) {
                gsub(/->/, " ", line); gsub(/[^-0-9]+/, " ", line); split(line, p, " ")
                return p[1] "," p[2] "," p[3] - p[1] "," p[4] - p[2]
            }
            /^Output 0/ { output = 1 }
            output && /position:/ { split(rect($0), o, ","); output = 0 }
            /View .*panel for output/ { panel = 1 }
            /View .*top-level window/ { split($0, parts, q); title = parts[2] }
            /position:/ && panel { split(rect($0), pn, ","); panel = 0 }
            /position:/ && title != "" { frames[title] = rect($0); title = "" }
            END {
                ax = o[1]; ay = o[2]; aw = o[3]; ah = o[4]
                if (pn[4] > 0 && pn[2] == ay) { ay += pn[4]; ah -= pn[4] }
                else if (pn[4] > 0) { ah -= pn[4] }
                for (t in frames) print t " " frames[t] " " ax "," ay "," aw "," ah
            }'
        ;;
    esac
    exit
fi

case "$compositor" in
kwin) tools=(kwin_wayland Xwayland xmessage xprop xwininfo dbus-run-session dbus-send readelf) ;;
weston) tools=(weston weston-debug dbus-run-session) ;;
*) echo "usage: $0 --compositor kwin|weston [--screen WxH] [--panel HEIGHT] COMMAND" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh test)"; exit 77; }
done

dir=$(mktemp -d)
chmod 700 "$dir"
trap '[ -n "${ONWAYLAND_KEEP:-}" ] || rm -rf "$dir"' EXIT
export XDG_RUNTIME_DIR=$dir ONWAYLAND_DIR=$dir ONWAYLAND_SOCKET=wayland-test
export ONWAYLAND_FRAMES="$0 --frames $compositor" ONWAYLAND_COMPOSITOR=$compositor
export ONWAYLAND_SCREEN=$screen ONWAYLAND_PANEL=$panel
[ "$compositor" = kwin ] && [ -z "$desktop" ] && desktop=KDE
export XDG_CURRENT_DESKTOP=$desktop
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# What runs inside the compositor: the panel, then the command, on Qt's Wayland platform.
cat >"$dir/session.sh" <<EOF
#!/usr/bin/env bash
if [ "$compositor" = kwin ] && [ "$panel" -gt 0 ]; then
    xmessage -name panel -geometry "${width}x${panel}+0+$((height - panel))" panel >"$dir/panel.log" 2>&1 &
    for _ in \$(seq 200); do
        id=\$(xwininfo -root -tree 2>/dev/null | awk '/"panel"/ { print \$1; exit }')
        [ -n "\$id" ] && break
        sleep 0.05
    done
    [ -n "\$id" ] || { echo "FAIL: the panel did not show" >&2; exit 1; }
    xprop -id "\$id" -f _NET_WM_WINDOW_TYPE 32a -set _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DOCK
    xprop -id "\$id" -f _NET_WM_STRUT_PARTIAL 32c \\
        -set _NET_WM_STRUT_PARTIAL "0,0,0,$panel,0,0,0,0,0,0,0,$((width - 1))"
    for _ in \$(seq 100); do # until the compositor takes the strip off the free area
        \$ONWAYLAND_FRAMES | grep -q "^panel .* 0,0,$width,$((height - panel))\\\$" && break
        sleep 0.1
    done
fi
export WAYLAND_DISPLAY=$ONWAYLAND_SOCKET QT_QPA_PLATFORM=wayland
$(printf '%q ' "$@") >"$dir/command.log" 2>&1
echo \$? >"$dir/status"
EOF
chmod +x "$dir/session.sh"

case "$compositor" in
kwin)
    kwin=(kwin_wayland)
    # Debian gives kwin_wayland a file capability; where the container's bounding set lacks it the
    # kernel refuses to run the file at all, so it runs through its loader, which takes none, and
    # KWin is told that its own Qt platform is for itself.
    if ! kwin_wayland --version >/dev/null 2>&1; then
        loader=$(readelf -l "$(command -v kwin_wayland)" | sed -n 's/.*interpreter: \(.*\)]$/\1/p')
        kwin=("$loader" "$(command -v kwin_wayland)")
        export KWIN_FORCE_OWN_QPA=1
    fi
    timeout 120 dbus-run-session -- "${kwin[@]}" --virtual --xwayland --no-lockscreen \
        --socket "$ONWAYLAND_SOCKET" --width "$width" --height "$height" \
        --exit-with-session "$dir/session.sh" >"$dir/compositor.log" 2>&1
    ;;
weston)
    timeout 120 dbus-run-session -- bash -c '
        weston --backend=headless-backend.so --width="$1" --height="$2" --socket="$3" --debug \
            --idle-time=0 >"$4/compositor.log" 2>&1 &
        compositor=$!
        for _ in $(seq 200); do
            WAYLAND_DISPLAY=$3 timeout 5 weston-debug scene-graph 2>/dev/null | grep -q "panel for output" && break
            sleep 0.05
        done
        "$4/session.sh"
        kill $compositor
        wait' weston "$width" "$height" "$ONWAYLAND_SOCKET" "$dir"
    ;;
esac
cat "$dir/command.log" 2>/dev/null
if [ ! -s "$dir/status" ]; then
    echo "FAIL: the command did not run in the compositor" >&2
    tail -n 40 "$dir/compositor.log" >&2
    exit 1
fi
status=$(cat "$dir/status")
[ "$status" -eq 0 ] || tail -n 40 "$dir/compositor.log" >&2
exit "$status"
