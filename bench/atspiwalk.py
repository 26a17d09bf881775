#!/usr/bin/python3
# The walking client of bench_atspiwalk, on the AT-SPI bus of the session it is started in
# (Debian's python3 with python3-gi and gir1.2-atspi-2.0). It walks the program's tree as a screen
# reader reviewing the window does, asking each object over the bus for its name, role, states and
# extents, and the text of each object that has one, and times the walk. It knows nothing of the
# window: bench_atspiwalk finds the controls in the tree it returns.
#
# Requests, one a line on standard input:
#   walk NAME cold|warm   every object of the application named NAME, depth first, timed; cold
#                         first clears what libatspi holds of the application, so that every
#                         answer comes over the bus; warm keeps it, as a screen reader does
#   chars ID              the character count of object ID of the last walk (a paste's progress)
# Replies, one JSON object a line on standard output:
#   {"ready": true}
#   {"walk": [{"role", "name", "states", "x", "y", "w", "h", "parent", "chars"?}...], "ms": T,
#    "errors": [TEXT...], "slowest": {"role", "name", "ms"}}   (walk empty: no such application)
#   {"chars": N}
#   {"error": TEXT}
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


def describe(accessible, errors):
    record = {}
    try:
        record["name"] = accessible.get_name()
        record["role"] = accessible.get_role_name()
        record["states"] = sorted(
            Atspi.StateType(s).value_nick for s in accessible.get_state_set().get_states()
        )
        extents = accessible.get_extents(Atspi.CoordType.SCREEN)
        record.update(x=extents.x, y=extents.y, w=extents.width, h=extents.height)
        if "Text" in accessible.get_interfaces():
            # The whole text, as a reader fetches it to speak or review it.
            record["chars"] = len(Atspi.Text.get_text(accessible, 0, -1))
    except GLib.Error as error:
        errors.append(error.message)
    return record


def walk(name, cold):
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
            record = describe(accessible, errors)
            try:
                count = accessible.get_child_count()
                children = [accessible.get_child_at_index(c) for c in reversed(range(count))]
            except GLib.Error as error:
                errors.append(error.message)
                children = []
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


def main():
    if sys.argv[1:] == ["--check"]:  # the imports above worked
        return
    Atspi.init()
    say({"ready": True})
    for line in sys.stdin:
        request, _, argument = line.strip().partition(" ")
        try:
            if request == "walk":
                name, _, mode = argument.rpartition(" ")
                say(walk(name, mode == "cold"))
            elif request == "chars":
                say({"chars": Atspi.Text.get_character_count(objects[int(argument)])})
            else:
                say({"error": "unknown request " + request})
        except (GLib.Error, IndexError, ValueError) as error:
            say({"error": str(error)})


if __name__ == "__main__":
    main()
