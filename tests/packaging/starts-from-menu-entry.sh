#!/usr/bin/env bash
# Installs Dotaru under a temporary prefix, finds it the way an application menu does (by its
# desktop entry in XDG_DATA_DIRS, with its name and icon) and starts it from that entry on a
# private X server: the installed program comes up with a window the entry's StartupWMClass names.
#   starts-from-menu-entry.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1" appId="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

export XDG_DATA_DIRS="$prefix/share:/usr/share"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work/home"
export PATH="$prefix/bin:$PATH"
mkdir -p "$HOME"

# What a menu reads: the entry found by its ID, its name, and an icon file for the icon it names.
menu="$(/usr/bin/python3 - "$appId" 2>&1 <<'PY'
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
try:
    info = Gio.DesktopAppInfo.new(sys.argv[1] + ".desktop")
except TypeError:
    info = None
if info is None:
    sys.exit("no desktop entry " + sys.argv[1])
print(info.get_name(), info.get_icon().to_string(), info.should_show(), info.get_startup_wm_class(), sep="|")
PY
)" || fail "$menu"
IFS='|' read -r name icon shown wmClass <<<"$menu"
[ "$name" = Dotaru ] || fail "the menu shows \"$name\""
[ "$shown" = True ] || fail "the menu hides the entry"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon file for \"$icon\""

# A private X server; Xvfb prints its display number when it is ready.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

gio launch "$prefix/share/applications/$appId.desktop" 2>"$work/launch.log" || { cat "$work/launch.log"; fail "gio launch"; }

# Without a tray Dotaru opens its window at start.
window=""
for _ in $(seq 200); do
  window="$(xdotool search --class "$wmClass" 2>/dev/null | head -1)" && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "no window of class $wmClass appeared"
pid="$(xdotool getwindowpid "$window")"
pids+=("$pid")
exe="$(readlink "/proc/$pid/exe")"
[ "$exe" = "$prefix/bin/dotaru" ] || fail "the window belongs to $exe"
echo "PASS: started from $appId.desktop, window of class $wmClass from $exe"
