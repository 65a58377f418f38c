#!/usr/bin/python3
"""A keyboard for a headless GNOME Wayland session, through mutter's RemoteDesktop D-Bus API.

Holds ONE remote-desktop session for its whole life (a second session loses its first key) and
reads commands from its standard input, one JSON object a line, answering "ok" or "error: WHY"
on a line once the keys are handled:
  {"type": TEXT, "delay": MS}   types TEXT (US layout) as a person does: Shift held around the
                                keys it modifies, MS a key, a short pause after Return; answers
                                "ok MS_A_KEY", the pace it reached
  {"keys": ["ctrl+a", ...]}     presses each combination (names below), one after the other
It prints "ready" once the session has started.
"""
import json
import sys
import time

from gi.repository import Gio, GLib

# Linux input event codes of the US layout: character -> (code, shifted).
ROWS = [
    ("1234567890-=", "!@#$%^&*()_+", 2),
    ("qwertyuiop[]", "QWERTYUIOP{}", 16),
    ("asdfghjkl;'`", 'ASDFGHJKL:"~', 30),
    ("zxcvbnm,./", "ZXCVBNM<>?", 44),
]
CHARACTERS = {" ": (57, False), "\t": (15, False), "\\": (43, False), "|": (43, True)}
for plain, shifted, first in ROWS:
    for i, (a, b) in enumerate(zip(plain, shifted)):
        CHARACTERS[a] = (first + i, False)
        CHARACTERS[b] = (first + i, True)
NAMED = {"Return": 28, "BackSpace": 14, "Escape": 1, "Tab": 15, "space": 57, "Left": 105, "Right": 106,
         "Up": 103, "Down": 108, "Home": 102, "End": 107, "Delete": 111}
MODIFIERS = {"shift": 42, "ctrl": 29, "alt": 56, "super": 125}
SHIFT = MODIFIERS["shift"]
PAUSE_AFTER_RETURN = 0.1
MODIFIER_HOLD = 0.05


class Keyboard:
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

    def type(self, text, delay_ms):
        """Types at delay_ms a key from the start of one key to the next (slower only when
        mutter takes longer to take a key); gives the milliseconds a key it took."""
        delay = delay_ms / 1000
        start = next_key = time.monotonic()
        for character in text:
            if character == "\n":
                self.tap(NAMED["Return"], [], delay)
                next_key += PAUSE_AFTER_RETURN
            elif character in CHARACTERS:
                code, shifted = CHARACTERS[character]
                self.tap(code, [SHIFT] if shifted else [], delay)
            else:
                raise ValueError("no US key for %r" % character)
            next_key = max(next_key + delay, time.monotonic())
            time.sleep(max(0.0, next_key - time.monotonic()))
        self.handled()
        return (time.monotonic() - start) * 1000 / max(len(text), 1)

    def press(self, combinations):
        for combination in combinations:
            *modifiers, name = combination.split("+")
            code = NAMED.get(name) or CHARACTERS[name][0]
            self.tap(code, [MODIFIERS[m] for m in modifiers], 0.02)
            time.sleep(0.01)
        self.handled()


def main():
    keyboard = Keyboard()
    print("ready", flush=True)
    for line in sys.stdin:
        try:
            command = json.loads(line)
            if "type" in command:
                print("ok %.1f" % keyboard.type(command["type"], command.get("delay", 10)), flush=True)
            else:
                keyboard.press(command["keys"])
                print("ok", flush=True)
        except (ValueError, KeyError, GLib.Error) as error:
            print("error: %s" % error, flush=True)
    try:
        keyboard.session.call_sync("Stop", None, 0, -1)
    except GLib.Error:
        pass  # the session ended first


main()
