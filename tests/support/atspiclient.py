#!/usr/bin/python3
# The assistive-technology client of the tests and benchmarks on a private desktop
# (atspisession.h), on the AT-SPI bus of the session it is started in (Debian's python3 with
# python3-gi and gir1.2-atspi-2.0). On request it walks the program's tree as a screen reader
# reviewing the window does, asking each object over the bus for its name, role, states and
# extents, and the text of each object that has one, and times the walk. With --listen it also
# hears every object: and window: event and reports each on a line of its own; without, it
# registers for none, so that the program sends none of the events a listener would cost it. It
# knows nothing of what the program should say: the test holds that.
#
#   atspiclient.py [--listen]     atspiclient.py --check (whether its libraries are there)
#
# Requests, one a line on standard input:
#   walk NAME [cold] [texts]   every object of the application named NAME, depth first, timed;
#                              cold first clears what libatspi holds of the application, so that
#                              every answer comes over the bus (otherwise it keeps it, as a
#                              screen reader does); texts puts each object's text in its record
#   chars ID                   the character count of object ID of the last walk (a paste's
#                              progress)
#   extents ID                 where object ID of the last walk is on the screen now
# Replies and events, one JSON object a line on standard output:
#   {"ready": true}                                        once the listeners are in place
#   {"walk": [{"role", "name", "states", "x", "y", "w", "h", "parent", "chars"?, "text"?}...],
#    "ms": T, "errors": [TEXT...], "slowest": {"role", "name", "ms"}}
#                      (walk empty: no such application; parent: the parent's index; errors: the
#                      calls that failed, whose objects' records lack what they did not answer)
#   {"chars": N}
#   {"extents": [x, y, w, h]}
#   {"error": TEXT}                                        a request that failed
#   {"event": TYPE, "role": ROLE, "name": NAME, "detail1": N, "text"?}   with --listen
#                      (text: the event's text, where it carries one, as an announcement does)
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

objects = []  # of the last walk, by id


def say(record):
    sys.stdout.write(json.dumps(record, ensure_ascii=False) + "\n")
    sys.stdout.flush()


# The roles that libatspi's releases name differently, by the newer name: 2.46 says "push button"
# where 2.56 says "button".
RENAMED_ROLES = {"push button": "button"}


def role_name(accessible):
    name = accessible.get_role_name()
    return RENAMED_ROLES.get(name, name)


def on_event(event):
    record = {"event": event.type, "detail1": event.detail1}
    if isinstance(event.any_data, str):  # an announcement's text
        record["text"] = event.any_data
    try:
        record["role"] = role_name(event.source)
        record["name"] = event.source.get_name()
    except GLib.Error as error:  # the object is gone already
        record["error"] = error.message
    say(record)


def describe(accessible, texts, errors):
    record = {}
    try:
        record["name"] = accessible.get_name()
        record["role"] = role_name(accessible)
        record["states"] = sorted(
            Atspi.StateType(s).value_nick for s in accessible.get_state_set().get_states()
        )
        extents = accessible.get_extents(Atspi.CoordType.SCREEN)
        record.update(x=extents.x, y=extents.y, w=extents.width, h=extents.height)
        if "Text" in accessible.get_interfaces():
            # The whole text, as a reader fetches it to speak or review it.
            text = Atspi.Text.get_text(accessible, 0, -1)
            record["chars"] = len(text)
            if texts:
                record["text"] = text
    except GLib.Error as error:
        errors.append(error.message)
    return record


def walk(name, cold, texts):
    objects.clear()
    records, errors = [], []
    slowest = {"ms": -1.0}
    start = time.perf_counter()
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is None or application.get_name() != name:
            continue
        if cold:
            application.clear_cache()
        pending = [(application, -1)]
        while pending:
            accessible, parent = pending.pop()
            began = time.perf_counter()
            record = describe(accessible, texts, errors)
            try:
                count = accessible.get_child_count()
                children = [accessible.get_child_at_index(c) for c in reversed(range(count))]
            except GLib.Error as error:
                errors.append(error.message)
                children = []
            if None in children:
                errors.append(f'{record.get("role")} "{record.get("name")}" has a missing child')
            ms = (time.perf_counter() - began) * 1000
            if ms > slowest["ms"]:
                slowest = {"role": record.get("role"), "name": record.get("name"), "ms": ms}
            objects.append(accessible)
            records.append(dict(record, parent=parent))
            at = len(objects) - 1
            pending.extend((child, at) for child in children if child is not None)
        break
    ms = (time.perf_counter() - start) * 1000
    return {"walk": records, "ms": ms, "errors": errors, "slowest": slowest}


def on_request(source, condition):
    line = sys.stdin.readline()
    if not line:
        Atspi.event_quit()
        return False
    request, _, argument = line.strip().partition(" ")
    try:
        if request == "walk":
            name, *flags = argument.split(" ")
            say(walk(name, "cold" in flags, "texts" in flags))
        elif request == "chars":
            say({"chars": Atspi.Text.get_character_count(objects[int(argument)])})
        elif request == "extents":
            e = objects[int(argument)].get_extents(Atspi.CoordType.SCREEN)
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
    if "--listen" in sys.argv[1:]:
        listener = Atspi.EventListener.new(on_event)
        for kind in ("object:", "window:"):
            listener.register(kind)
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_request)
    say({"ready": True})
    Atspi.event_main()


if __name__ == "__main__":
    main()
