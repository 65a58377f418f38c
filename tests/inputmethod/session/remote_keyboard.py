#!/usr/bin/python3
"""A keyboard for a headless GNOME Wayland session, through mutter's RemoteDesktop D-Bus API.

Holds ONE remote-desktop session for its whole life (a second session loses its first key) and
reads commands from its standard input, one JSON object a line, answering "ok" or "error: WHY"
on a line once the keys are handled:
  {"type": TEXT, "delay": MS}   types TEXT (US layout) as a person does: Shift held around the
                                keys it modifies, MS a key, a short pause after Return; answers
                                "ok MS_A_KEY", the pace it reached
  {"keys": ["ctrl+a", ...]}     presses each combination (names in typist.py), one after the other
It prints "ready" once the session has started.
"""
import time

from gi.repository import Gio, GLib

from typist import Typist

MODIFIER_HOLD = 0.05


class Keyboard(Typist):
    def __init__(self):
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        remote = Gio.DBusProxy.new_sync(bus, 0, None, "org.gnome.Mutter.RemoteDesktop",
                                        "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop")
        path = remote.call_sync("CreateSession", None, 0, -1).unpack()[0]
        self.session = Gio.DBusProxy.new_sync(bus, 0, None, "org.gnome.Mutter.RemoteDesktop", path,
                                              "org.gnome.Mutter.RemoteDesktop.Session")
        self.session.call_sync("Start", None, 0, -1)

    def key(self, code, pressed, wait):
        call = ("NotifyKeyboardKeycode", GLib.Variant("(ub)", (code, pressed)), 0, -1)
        if wait:
            self.session.call_sync(*call)
        else:
            self.session.call(*call, None, None)  # keeps its place on the connection

    def handled(self):
        # Answered by mutter's main loop once it has handled every key sent before.
        self.session.call_sync("org.freedesktop.DBus.Properties.GetAll",
                               GLib.Variant("(s)", ("org.gnome.Mutter.RemoteDesktop.Session",)), 0, -1)

    def tap(self, code, modifiers, delay):
        if not modifiers:
            # Not waited for, as a keyboard does not wait.
            self.key(code, True, False)
            time.sleep(delay / 2)
            self.key(code, False, False)
            return
        # Modifiers go down a moment before the key they modify and up a moment after it, as a
        # typist's do; each event handled before the next is sent (mutter reads a burst together
        # when it is busy, and would let go of Shift with the key). On GNOME a modifier reaches
        # the client at once while each key waits for IBus: the caller waits for IBus to catch up
        # before a Shift (tests/inputmethod/support/GnomeWaylandSession.h).
        for modifier in modifiers:
            self.key(modifier, True, True)
        time.sleep(MODIFIER_HOLD)
        self.key(code, True, True)
        time.sleep(delay / 2)
        self.key(code, False, True)
        time.sleep(MODIFIER_HOLD)
        for modifier in reversed(modifiers):
            self.key(modifier, False, True)


def main():
    keyboard = Keyboard()
    keyboard.serve((GLib.Error,))
    try:
        keyboard.session.call_sync("Stop", None, 0, -1)
    except GLib.Error:
        pass  # the session ended first


main()
