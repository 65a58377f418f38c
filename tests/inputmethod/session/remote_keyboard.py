#!/usr/bin/python3
"""A keyboard for a headless GNOME Wayland session, through mutter's RemoteDesktop D-Bus API.

Holds ONE remote-desktop session for its whole life (a second session loses its first key) and
reads commands from its standard input, one JSON object a line, answering "ok" or "error: WHY"
on a line once the keys are sent:
  {"type": TEXT, "delay": MS}   types TEXT (US layout) as a person does: Shift held around the
                                keys it modifies, MS between keys, a short pause after Return
  {"keys": ["ctrl+a", ...]}     presses each combination (names below), 20 ms apart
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


class Keyboard:
    def __init__(self):
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        remote = Gio.DBusProxy.new_sync(bus, 0, None, "org.gnome.Mutter.RemoteDesktop",
                                        "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop")
        path = remote.call_sync("CreateSession", None, 0, -1).unpack()[0]
        self.session = Gio.DBusProxy.new_sync(bus, 0, None, "org.gnome.Mutter.RemoteDesktop", path,
                                              "org.gnome.Mutter.RemoteDesktop.Session")
        self.session.call_sync("Start", None, 0, -1)

    def key(self, code, pressed):
        # Not waited for, as a keyboard does not wait: the calls keep their order on the connection.
        self.session.call("NotifyKeyboardKeycode", GLib.Variant("(ub)", (code, pressed)), 0, -1, None, None)

    def flush(self):
        # A call answered after every key sent before it was handled.
        self.session.call_sync("org.freedesktop.DBus.Properties.GetAll",
                               GLib.Variant("(s)", ("org.gnome.Mutter.RemoteDesktop.Session",)), 0, -1)

    def tap(self, code, modifiers, delay):
        for modifier in modifiers:
            self.key(modifier, True)
        self.key(code, True)
        time.sleep(delay / 2)
        self.key(code, False)
        for modifier in reversed(modifiers):
            self.key(modifier, False)
        time.sleep(delay / 2)

    def type(self, text, delay_ms):
        delay = delay_ms / 1000
        for character in text:
            if character == "\n":
                self.tap(NAMED["Return"], [], delay)
                time.sleep(PAUSE_AFTER_RETURN)
                continue
            if character not in CHARACTERS:
                raise ValueError("no US key for %r" % character)
            code, shifted = CHARACTERS[character]
            self.tap(code, [SHIFT] if shifted else [], delay)

    def press(self, combinations):
        for combination in combinations:
            *modifiers, name = combination.split("+")
            code = NAMED.get(name) or CHARACTERS[name][0]
            self.tap(code, [MODIFIERS[m] for m in modifiers], 0.02)


def main():
    keyboard = Keyboard()
    print("ready", flush=True)
    for line in sys.stdin:
        try:
            command = json.loads(line)
            if "type" in command:
                keyboard.type(command["type"], command.get("delay", 10))
            else:
                keyboard.press(command["keys"])
            keyboard.flush()
            print("ok", flush=True)
        except (ValueError, KeyError, GLib.Error) as error:
            print("error: %s" % error, flush=True)
    try:
        keyboard.session.call_sync("Stop", None, 0, -1)
    except GLib.Error:
        pass  # the session ended first


main()
