#!/usr/bin/python3
# An assistive-technology client for tst_accessiblesession, on the AT-SPI bus of the session it is
# started in (Debian's python3 with python3-gi and gir1.2-atspi-2.0). It listens to every object:
# and window: event and reports each on a line of its own; on request it walks the program's tree
# and reports it. It knows nothing of what the program should say: the test holds that.
#
# Requests, one a line on standard input:
#   walk NAME      every object of the application named NAME, depth first
#   extents ID     where object ID of the last walk is on the screen now
# Replies and events, one JSON object a line on standard output:
#   {"ready": true}                                        once the listeners are in place
#   {"event": TYPE, "role": ROLE, "name": NAME, "detail1": N}
#   {"walk": [{"role", "name", "states", "x", "y", "w", "h", "parent", "text"?}...]}
#                                     (empty: no such application; parent: the parent's index)
#   {"extents": [x, y, w, h]}
#   {"error": TEXT}                                        a request that failed
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

objects = []  # of the last walk, by id


def say(record):
    sys.stdout.write(json.dumps(record, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def on_event(event):
    record = {"event": event.type, "detail1": event.detail1}
    try:
        record["role"] = event.source.get_role_name()
        record["name"] = event.source.get_name()
    except GLib.Error as error:  # the object is gone already
        record["error"] = error.message
    say(record)


def describe(accessible):
    extents = accessible.get_extents(Atspi.CoordType.SCREEN)
    states = accessible.get_state_set().get_states()
    record = {
        "role": accessible.get_role_name(),
        "name": accessible.get_name(),
        "states": sorted(Atspi.StateType(s).value_nick for s in states),
        "x": extents.x,
        "y": extents.y,
        "w": extents.width,
        "h": extents.height,
    }
    if "Text" in accessible.get_interfaces():
        record["text"] = Atspi.Text.get_text(accessible, 0, -1)
    return record


def walk(name):
    objects.clear()
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == name:
            pending = [(application, -1)]
            while pending:
                accessible, parent = pending.pop()
                objects.append((accessible, parent))
                at = len(objects) - 1
                count = accessible.get_child_count()
                pending.extend(
                    (accessible.get_child_at_index(c), at) for c in reversed(range(count))
                )
            break
    return [dict(describe(o), parent=p) for o, p in objects]


def on_request(source, condition):
    line = sys.stdin.readline()
    if not line:
        Atspi.event_quit()
        return False
    request, _, argument = line.strip().partition(" ")
    try:
        if request == "walk":
            say({"walk": walk(argument)})
        elif request == "extents":
            e = objects[int(argument)][0].get_extents(Atspi.CoordType.SCREEN)
            say({"extents": [e.x, e.y, e.width, e.height]})
        else:
            say({"error": "unknown request " + request})
    except (GLib.Error, IndexError, ValueError) as error:
        say({"error": str(error)})
    return True


def main():
    if sys.argv[1:] == ["--check"]:  # the imports above worked
        return
    Atspi.init()
    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:", "window:"):
        listener.register(kind)
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_request)
    say({"ready": True})
    Atspi.event_main()


if __name__ == "__main__":
    main()
