#!/usr/bin/python3
"""Stands in for the tray application on the session bus, for the input-method tests.

Owns org.dotaru.Dotaru and answers org.dotaru.Dotaru.Correction.IsCorrecting at
/org/dotaru/Dotaru with the value it was started with ("true" or "false", the first argument).
Prints "ready" once it owns the name; each line "true" or "false" on its standard input changes
the value, emits CorrectingChanged and is answered "ok". Ends with its input.
"""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.dotaru.Dotaru.Correction">
    <method name="IsCorrecting"><arg type="b" name="correcting" direction="out"/></method>
    <signal name="CorrectingChanged"><arg type="b" name="correcting"/></signal>
  </interface>
</node>
"""
PATH = "/org/dotaru/Dotaru"


class FakeTray:
    def __init__(self, correcting):
        self.correcting = correcting
        self.loop = GLib.MainLoop()
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        interface = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
        self.bus.register_object(PATH, interface, self.call, None, None)
        Gio.bus_own_name_on_connection(self.bus, "org.dotaru.Dotaru", Gio.BusNameOwnerFlags.NONE,
                                       lambda *_: print("ready", flush=True), lambda *_: self.loop.quit())
        GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                          GLib.IOCondition.IN | GLib.IOCondition.HUP, self.command)

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        invocation.return_value(GLib.Variant("(b)", (self.correcting,)))

    def command(self, channel, condition):
        line = sys.stdin.readline()
        if not line:
            self.loop.quit()
            return False
        self.correcting = line.strip() == "true"
        self.bus.emit_signal(None, PATH, "org.dotaru.Dotaru.Correction", "CorrectingChanged",
                             GLib.Variant("(b)", (self.correcting,)))
        print("ok", flush=True)
        return True


FakeTray(sys.argv[1] == "true").loop.run()
