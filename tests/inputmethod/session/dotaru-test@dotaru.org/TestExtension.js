// Owns a name on the session bus while enabled: the test session's proof that an extension
// folder it was given is installed and enabled. The logic alone: the session makes the form its
// GNOME Shell loads (desktop-shell/gnome-shell/make-extension.sh).
// gi: Gio

class TestExtension {
  enable() {
    this._owner = Gio.bus_own_name(Gio.BusType.SESSION, 'org.dotaru.test.Extension', Gio.BusNameOwnerFlags.NONE,
      null, null, null);
  }

  disable() {
    Gio.bus_unown_name(this._owner);
  }
}
