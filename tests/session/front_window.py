# A GTK window of an application with a desktop entry (org.dotaru.FrontWindowTest), for the shell
# to put in front.
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

app = Gtk.Application(application_id="org.dotaru.FrontWindowTest")


def activate(application):
    window = Gtk.ApplicationWindow(application=application, title="Front window")
    window.add(Gtk.Entry())
    window.show_all()


app.connect("activate", activate)
app.run(None)
