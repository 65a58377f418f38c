#!/usr/bin/python3
"""Another process of the session, for the tests of whom Dotaru hears on the session bus.

Serves at its path the interface of one of the peers Dotaru expects, named by the first argument:
"input-method" (Dotaru's engine), "front-window" (the GNOME Shell extension) or "kwin" (KWin's
scripting interface), and prints "called MEMBER ARGUMENTS" for each call it gets. Prints "ready"
once connected, then takes one command a line on its standard input (each GVARIANT written
without spaces) and answers it with one line:

  own NAME                                 requests the name; "owned" or "not owned"
  leave NAME                               releases it; "left"
  signal MEMBER GVARIANT [DESTINATION]     emits its interface's signal; "sent"
  call DESTINATION PATH INTERFACE MEMBER GVARIANT
                                           calls and waits; "reply ..." or "error NAME"

Ends with its input.
"""
import sys

from gi.repository import Gio, GLib

PEERS = {
    "input-method": ("/org/dotaru/InputMethod", """
<node><interface name="org.dotaru.InputMethod">
  <method name="HasFocus"><arg type="b" direction="out"/></method>
  <method name="Commit"><arg type="s" direction="in"/></method>
  <signal name="FocusChanged"><arg type="b"/></signal>
  <signal name="CorrectionUndone"><arg type="s"/></signal>
  <signal name="ShortcutPressed"><arg type="s"/></signal>
</interface></node>""", {"HasFocus": GLib.Variant("(b)", (True,))}),
    "front-window": ("/org/dotaru/FrontWindow", """
<node><interface name="org.dotaru.FrontWindow">
  <method name="Get"><arg type="s" direction="out"/><arg type="i" direction="out"/></method>
  <signal name="Changed"><arg type="s"/><arg type="i"/></signal>
</interface></node>""", {"Get": GLib.Variant("(si)", ("org.example.Forged.desktop", 666))}),
    "kwin": ("/Scripting", """
<node><interface name="org.kde.kwin.Scripting">
  <method name="loadScript"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="i" direction="out"/></method>
  <method name="unloadScript"><arg type="s" direction="in"/><arg type="b" direction="out"/></method>
</interface></node>""", {"loadScript": GLib.Variant("(i)", (0,)), "unloadScript": GLib.Variant("(b)", (True,))}),
}


class Stranger:
    def __init__(self, kind):
        self.path, xml, self.answers = PEERS[kind]
        self.interface = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
        self.loop = GLib.MainLoop()
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.bus.register_object(self.path, self.interface, self.called, None, None)
        GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                          GLib.IOCondition.IN | GLib.IOCondition.HUP, self.command)
        print("ready", flush=True)

    def called(self, connection, sender, path, interface, method, parameters, invocation):
        print("called", method, parameters.print_(False), flush=True)
        invocation.return_value(self.answers.get(method))

    def bus_call(self, method, name, flags=None):
        arguments = GLib.Variant("(su)", (name, 0)) if flags is not None else GLib.Variant("(s)", (name,))
        return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
                                  arguments, None, Gio.DBusCallFlags.NONE, -1, None).unpack()[0]

    def command(self, channel, condition):
        line = sys.stdin.readline()
        if not line:
            self.loop.quit()
            return False
        words = line.split(" ")
        words[-1] = words[-1].rstrip("\n")
        if words[0] == "own":
            print("owned" if self.bus_call("RequestName", words[1], 0) == 1 else "not owned", flush=True)
        elif words[0] == "leave":
            self.bus_call("ReleaseName", words[1])
            print("left", flush=True)
        elif words[0] == "signal":
            destination = words[3] if len(words) > 3 else None
            self.bus.emit_signal(destination, self.path, self.interface.name, words[1],
                                 GLib.Variant.parse(None, words[2], None, None))
            self.bus.flush_sync(None)
            print("sent", flush=True)
        elif words[0] == "call":
            # Answered on the loop, after the calls that came before the reply.
            self.bus.call(words[1], words[2], words[3], words[4], GLib.Variant.parse(None, words[5], None, None),
                          None, Gio.DBusCallFlags.NONE, 20000, None, self.answered)
        return True

    def answered(self, bus, result):
        try:
            print("reply", bus.call_finish(result).print_(False), flush=True)
        except GLib.Error as error:
            print("error", Gio.dbus_error_get_remote_error(error), flush=True)


Stranger(sys.argv[1]).loop.run()
