#!/usr/bin/python3
"""A GTK text view that writes its whole text to a file on every change, for the input-method tests.

  gtk_text_client.py 3|4 FILE

The GTK version is the first argument; the input method is the one the environment chooses
(GTK_IM_MODULE on X11, text-input on Wayland). The file is replaced by rename, so a reader never
sees half a text. The file appears, empty, once the window is active.
"""
import os
import sys

import gi

version, path = sys.argv[1], sys.argv[2]
gi.require_version("Gtk", "3.0" if version == "3" else "4.0")
from gi.repository import GLib, Gtk  # noqa: E402


def save(buffer):
    text = buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)
    with open(path + ".new", "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(path + ".new", path)


def build(window):
    window.set_title("dotaru-im-gtk%s" % version)
    window.set_default_size(600, 400)
    view = Gtk.TextView()
    view.get_buffer().connect("changed", save)
    if version == "3":
        window.add(view)
        window.show_all()
    else:
        window.set_child(view)
        window.present()
    view.grab_focus()
    window.connect("notify::is-active", lambda *_: window.is_active() and save(view.get_buffer()))


if version == "3":
    window = Gtk.Window()
    window.connect("destroy", Gtk.main_quit)
    build(window)
    Gtk.main()
else:
    loop = GLib.MainLoop()
    window = Gtk.Window()
    window.connect("close-request", lambda *_: loop.quit())
    build(window)
    loop.run()
