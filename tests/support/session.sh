#!/bin/sh
# The session of the private desktop (privatedesktop.h), run as
# `dbus-run-session -- sh session.sh`: starts the accessibility bus on the private session bus by
# D-Bus activation, prints the session bus's address for the test to start the window manager,
# Orca and the program on, and holds the session open until its standard input closes. Then
# dbus-run-session ends the bus, and the accessibility bus with it.
set -eu
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
echo "$DBUS_SESSION_BUS_ADDRESS"
exec cat >/dev/null
