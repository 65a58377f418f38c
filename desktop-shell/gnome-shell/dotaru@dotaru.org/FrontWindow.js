// Publishes the focused window's application on the session bus for Dotaru: its desktop entry
// ID (the key of Dotaru's enabled applications) and its process. Input methods cannot tell
// applications apart on a Wayland session; the shell can.
//
// The logic alone, for every GNOME Shell the extension serves: make-extension.sh adds the
// imports and the entry point of the form the shell loads (imports for 43 and 44, an ES module
// for 45 and later).
// gi: Gio GLib Shell

const BUS_NAME = 'org.dotaru.FrontWindow';
const OBJECT_PATH = '/org/dotaru/FrontWindow';
const INTERFACE = `
<node>
  <interface name="org.dotaru.FrontWindow">
    <method name="Get">
      <arg type="s" name="desktopId" direction="out"/>
      <arg type="i" name="pid" direction="out"/>
    </method>
    <signal name="Changed">
      <arg type="s" name="desktopId"/>
      <arg type="i" name="pid"/>
    </signal>
  </interface>
</node>`;

class FrontWindow {
    enable() {
        this._front = this._focused();
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this);
        // The object before the name: whoever sees the name can call it at once.
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        this._nameId = Gio.bus_own_name_on_connection(Gio.DBus.session, BUS_NAME,
            Gio.BusNameOwnerFlags.NONE, null, null);
        this._tracker = Shell.WindowTracker.get_default();
        // The tracker may name a window's application only after the window took the focus.
        this._focusWindowId = global.display.connect('notify::focus-window', () => this._update());
        this._focusAppId = this._tracker.connect('notify::focus-app', () => this._update());
    }

    disable() {
        global.display.disconnect(this._focusWindowId);
        this._tracker.disconnect(this._focusAppId);
        Gio.bus_unown_name(this._nameId);
        this._object.unexport();
        this._object = null;
        this._tracker = null;
    }

    Get() {
        return this._front;
    }

    // [desktop entry ID, pid]; no ID for a window no installed application claims, nothing
    // when no window has the focus.
    _focused() {
        const window = global.display.focus_window;
        if (!window)
            return ['', 0];
        const app = Shell.WindowTracker.get_default().get_window_app(window);
        const id = app && !app.is_window_backed() ? app.get_id() : '';
        return [id, Math.max(window.get_pid(), 0)];
    }

    _update() {
        const front = this._focused();
        if (front[0] === this._front[0] && front[1] === this._front[1])
            return;
        this._front = front;
        this._object.emit_signal('Changed', new GLib.Variant('(si)', front));
    }
}
