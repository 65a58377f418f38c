#!/usr/bin/python3
"""An IBus engine whose work shows: it commits every character it is given, letters in upper case,
and passes the other keys (Return, BackSpace, shortcuts). Committing the characters it does not
change too keeps them in order with the letters: GTK 4 with IBus 1.5.27 puts a passed key before
an earlier commit (on X11 and on GNOME Wayland).

Started by ibus-daemon from the component the tests write (engine name "test-upper"), to show
that a component in the test's own folder is found, started and chosen, as Dotaru's will be.
"""
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, GObject, IBus  # noqa: E402

COMPONENT = "org.dotaru.test.UpperEngine"
HELD = IBus.ModifierType.RELEASE_MASK | IBus.ModifierType.CONTROL_MASK | IBus.ModifierType.MOD1_MASK


class UpperEngine(IBus.Engine):
    __gtype_name__ = "DotaruTestUpperEngine"

    def do_process_key_event(self, keyval, keycode, state):
        character = IBus.keyval_to_unicode(keyval)
        if state & HELD or not character.isprintable() or not character:
            return False
        self.commit_text(IBus.Text.new_from_string(character.upper()))
        return True


def main():
    IBus.init()
    bus = IBus.Bus()
    loop = GLib.MainLoop()
    bus.connect("disconnected", lambda *_: loop.quit())
    factory = IBus.Factory.new(bus.get_connection())
    factory.add_engine("test-upper", GObject.type_from_name(UpperEngine.__gtype_name__))
    if "--ibus" in sys.argv:
        bus.request_name(COMPONENT, 0)
    loop.run()


main()
