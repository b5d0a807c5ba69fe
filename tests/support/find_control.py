#!/usr/bin/python3
"""Where a program shows one of its controls, as its accessibility tree over AT-SPI tells it.

A control is known by its accessible name (or the first line of a longer one; an empty name matches
any), optionally its role ("push button", "text", "web document") and, where several match, its
place among them in the tree's order. Only what the program shows counts: a hidden page and its
controls are skipped. Waits until the control is there (with --in-view, until part of it is in view;
with --gone, until it is not there any more) and prints its place as one JSON object of rectangles
[x, y, width, height] on the screen: "extents", the whole control; "view", what it can be seen in (the
window, narrowed by every part that clips what it holds, such as a scroll area's viewport); "shown",
the part of the control in that view. Exits 1, with the names shown on stderr, when the time runs out
first.

The tree is read over D-Bus itself rather than through libatspi: libatspi asks for a child by its
index after asking for the count, and Qt 6.4 answers an index that a scroll area no longer has (it
dropped a scroll bar in between) by reading past its list, which crashes the program. GetChildren
lists the children in one answer.
"""

import argparse
import json
import sys
import time

from gi.repository import Gio, GLib

LOOK_AGAIN_SECONDS = 0.05
ANSWER_TIMEOUT_MS = 5000
ACCESSIBLE = "org.a11y.atspi.Accessible"
COMPONENT = "org.a11y.atspi.Component"
REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
# AT-SPI's state bit of a control that is on screen with all its ancestors, and its screen coordinates.
STATE_SHOWING = 25
SCREEN_COORDINATES = 0


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="the program's process")
    parser.add_argument("--name", default="")
    parser.add_argument("--role", default="")
    parser.add_argument("--index", type=int, default=0)
    parser.add_argument("--timeout", type=float, required=True, help="seconds")
    condition = parser.add_mutually_exclusive_group()
    condition.add_argument("--in-view", action="store_true")
    condition.add_argument("--gone", action="store_true")
    return parser.parse_args()


class NotYet(Exception):
    """The program has not joined the accessibility bus yet."""


class AccessibilityBus:
    """The session's accessibility bus, and the questions a node of the tree (a bus name and an object
    path) answers on it."""

    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        (address,) = self._call(session, ("org.a11y.Bus", "/org/a11y/bus"), "org.a11y.Bus", "GetAddress", None, "(s)")
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    @staticmethod
    def _call(connection, node, interface, method, parameters, reply):
        return connection.call_sync(node[0], node[1], interface, method, parameters, GLib.VariantType(reply),
                                    Gio.DBusCallFlags.NONE, ANSWER_TIMEOUT_MS, None).unpack()

    def ask(self, node, interface, method, parameters=None, reply="()"):
        return self._call(self.connection, node, interface, method, parameters, reply)

    def application(self, pid):
        (applications,) = self.ask(REGISTRY, ACCESSIBLE, "GetChildren", reply="(a(so))")
        for node in applications:
            (owner,) = self.ask(("org.freedesktop.DBus", "/org/freedesktop/DBus"), "org.freedesktop.DBus",
                                "GetConnectionUnixProcessID", GLib.Variant("(s)", (node[0],)), "(u)")
            if owner == pid:
                return node
        raise NotYet("the program has no accessibility tree yet")

    def children(self, node):
        (children,) = self.ask(node, ACCESSIBLE, "GetChildren", reply="(a(so))")
        return children

    def shows(self, node):
        (states,) = self.ask(node, ACCESSIBLE, "GetState", reply="(au)")
        return bool(states[0] & (1 << STATE_SHOWING))

    def name(self, node):
        (name,) = self.ask(node, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (ACCESSIBLE, "Name")),
                           "(v)")
        return name

    def role(self, node):
        (role,) = self.ask(node, ACCESSIBLE, "GetRoleName", reply="(s)")
        return role

    def extents(self, node):
        """None for a part without a place of its own."""
        (interfaces,) = self.ask(node, ACCESSIBLE, "GetInterfaces", reply="(as)")
        if COMPONENT not in interfaces:
            return None
        (box,) = self.ask(node, COMPONENT, "GetExtents", GLib.Variant("(u)", (SCREEN_COORDINATES,)), "((iiii))")
        return box


def intersected(a, b):
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (left, top, max(0, right - left), max(0, bottom - top))


def contains(outer, inner):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def shown_controls(bus, node, extents, view):
    """Every control that shows below the node, in the tree's order, with its extents and its view. A
    part without extents of its own (a web document) takes those of what holds it."""
    for child in bus.children(node):
        if not bus.shows(child):
            continue
        child_extents = bus.extents(child) or extents
        if child_extents is None:
            continue
        if extents is None:
            child_view = child_extents
        elif contains(extents, child_extents):
            child_view = view
        else:
            child_view = intersected(view, extents)
        yield child, child_extents, child_view
        yield from shown_controls(bus, child, child_extents, child_view)


def names_match(name, wanted):
    return not wanted or name == wanted or (name.splitlines() or [""])[0] == wanted


def look(bus, options):
    """The control's place, or None when it does not show; and the names shown, for a failure."""
    seen = []
    matches = 0
    for control, extents, view in shown_controls(bus, bus.application(options.pid), None, None):
        name = bus.name(control)
        role = bus.role(control)
        if name:
            seen.append(f"{role} '{name}'")
        if not names_match(name, options.name) or (options.role and role != options.role):
            continue
        if matches == options.index:
            return {"extents": extents, "view": view, "shown": intersected(view, extents)}, seen
        matches += 1
    return None, seen


def reached(options, place):
    if options.gone:
        return place is None
    return place is not None and (not options.in_view or (place["shown"][2] > 0 and place["shown"][3] > 0))


def main():
    options = arguments()
    deadline = time.monotonic() + options.timeout
    bus = None
    while True:
        try:
            bus = bus or AccessibilityBus()
            place, seen = look(bus, options)
            if reached(options, place):
                print(json.dumps(place))
                return 0
        except (GLib.Error, NotYet) as error:
            # Not there yet (the bus, the program), or the tree changed under the question (a page went
            # away): ask again.
            seen = [str(error)]
        if time.monotonic() >= deadline:
            print("shown: " + "; ".join(seen), file=sys.stderr)
            return 1
        time.sleep(LOOK_AGAIN_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
