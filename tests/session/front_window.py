# A GTK window of an application with a desktop entry (org.dotaru.FrontWindowTest), for the
# desktop to put in front. Its Wayland app ID is the program name, which KWin takes for the
# desktop file name: the application ID.
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

APP_ID = "org.dotaru.FrontWindowTest"
GLib.set_prgname(APP_ID)
app = Gtk.Application(application_id=APP_ID)


def activate(application):
    window = Gtk.ApplicationWindow(application=application, title="Front window")
    window.add(Gtk.Entry())
    window.show_all()


app.connect("activate", activate)
app.run(None)
