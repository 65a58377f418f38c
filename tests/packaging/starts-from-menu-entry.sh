#!/usr/bin/env bash
# Installs Dotaru under a temporary prefix, finds it the way an application menu does (by its
# desktop entry in XDG_DATA_DIRS, with its name and icon) and starts it from that entry on a
# private X server: the installed program comes up with a window the entry's StartupWMClass names.
#   starts-from-menu-entry.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1" appId="$2"
tool=starts-from-menu-entry
fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=../../scripts/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/desktop.sh"
trap desktop_stop EXIT

# A private X server and session; Dotaru comes up on it.
desktop_start
work="$desktop_dir"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

export XDG_DATA_DIRS="$prefix/share:/usr/share"
export PATH="$prefix/bin:$PATH"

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

gio launch "$prefix/share/applications/$appId.desktop" 2>"$work/launch.log" || { cat "$work/launch.log"; fail "gio launch"; }

# Without a tray Dotaru opens its window at start.
window=""
for _ in $(seq 200); do
  window="$(xdotool search --class "$wmClass" 2>/dev/null | head -1)" && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "no window of class $wmClass appeared"
pid="$(xdotool getwindowpid "$window")"
desktop_add dotaru "$pid"
exe="$(readlink "/proc/$pid/exe")"
[ "$exe" = "$prefix/bin/dotaru" ] || fail "the window belongs to $exe"
echo "PASS: started from $appId.desktop, window of class $wmClass from $exe"
