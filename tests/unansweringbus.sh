#!/usr/bin/env bash
# The program on a session bus that accepts connections and never answers, as a wedged bus daemon
# does, with accessibility on: its window must still show. Run on an X server
# (tests/support/onxserver.sh) with the window probe, which prints "shown: …" and ends the program
# at its first paint.
#
#   unansweringbus.sh PROGRAM WINDOW-PROBE
set -euo pipefail
program=$1 probe=$2
dir=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$dir"' EXIT

# A socket that takes every connection and never reads or writes a byte.
python3 -c '
import socket, sys, time
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
print("listening", flush=True)
held = []
while True:
    held.append(server.accept()[0])
' "$dir/bus" >"$dir/bus.log" &
for _ in $(seq 100); do [ -s "$dir/bus.log" ] && break; sleep 0.05; done

shown=$(DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        LD_PRELOAD="$probe" timeout 30 "$program" 2>"$dir/program.log") || true
cat "$dir/program.log"
grep -q '^shown: Form1' <<<"$shown" || { echo "FAIL: the window did not show within 30 s"; exit 1; }
echo "$shown"
