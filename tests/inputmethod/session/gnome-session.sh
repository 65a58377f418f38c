#!/usr/bin/env bash
# A private headless GNOME Shell session on Wayland for the input-method tests: a bus standing in
# for the system bus (without it gnome-shell stops at the logind lookup), a session bus, and
# gnome-shell, which starts ibus-daemon itself. HOME and the XDG folders point into the folder;
# dconf keeps the settings there (gnome-shell reads them through dconf: a memory backend would not
# reach it).
#
#   gnome-session.sh --folder DIR [--components DIR] [--input-source ENGINE]... [--extension DIR]...
#
# --components: a folder of IBus component files searched after the system's; --input-source: the
# IBus engines of the session's input sources, the first one chosen; --extension: a GNOME Shell
# extension's source folder (named after its UUID), made in the form this GNOME Shell loads
# (desktop-shell/gnome-shell/make-extension.sh), installed for the user and enabled.
#
# Like scripts/lib/desktop.sh run as a program: prints the session's environment (NAME=VALUE to
# set, a bare NAME to unset), then an empty line once the first input source's engine is chosen,
# and stops everything, then removes the folder (unless DOTARU_KEEP_DESKTOP=1), when its standard
# input ends.
set -euo pipefail
tool="gnome session"
fail() {
  echo "$tool: $*" >&2
  exit 1
}
# shellcheck source=../../../scripts/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/desktop.sh"

components="" sources=() extensions=()
while [ $# -gt 0 ]; do
  case "$1" in
    --folder) desktop_dir=$2; shift 2 ;;
    --components) components=$2; shift 2 ;;
    --input-source) sources+=("$2"); shift 2 ;;
    --extension) extensions+=("$2"); shift 2 ;;
    *) fail "unknown option $1" ;;
  esac
done
[ -n "$desktop_dir" ] || fail "no --folder"
[ ${#sources[@]} -gt 0 ] || fail "no --input-source"

system_bus_pid=""
session_bus_pid=""
shell_pid=""

# Every process of this session, by the variable only its processes inherit, except this one.
session_processes() {
  grep -lsz "^DOTARU_SESSION=$desktop_dir\$" /proc/[0-9]*/environ 2>/dev/null |
    sed 's|/proc/\([0-9]*\)/environ|\1|' | grep -vx "$$" || true
}

# stop_tree PID: its children (each with theirs) first, so that each is collected by its parent.
stop_tree() {
  local child
  for child in $(pgrep -P "$1"); do stop_tree "$child"; done
  stop "$1"
}

session_stop() {
  local pid
  # gnome-shell with what it forked (ibus-daemon and its engines), the session bus with the
  # services it started, what is left of the session, the system bus.
  [ -z "$shell_pid" ] || stop_tree "$shell_pid"
  [ -z "$session_bus_pid" ] || stop_tree "$session_bus_pid"
  for pid in $(session_processes); do stop "$pid"; done
  [ -z "$system_bus_pid" ] || stop "$system_bus_pid"
  if [ "${DOTARU_KEEP_DESKTOP:-0}" = 1 ]; then echo "$tool: kept $desktop_dir" >&2; else rm -rf "$desktop_dir"; fi
}
trap session_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

mkdir -p "$desktop_dir/logs" "$desktop_dir/home/.config" "$desktop_dir/home/.cache" "$desktop_dir/home/.local/share"
mkdir -m 700 "$desktop_dir/run"
# Another session's, or the X11 input-method choice: GTK and Qt talk to the compositor here.
unset_variables=(LC_ALL LANGUAGE NO_AT_BRIDGE GTK_MODULES SESSION_MANAGER DISPLAY GTK_IM_MODULE QT_IM_MODULE XMODIFIERS)
unset "${unset_variables[@]}" WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS IBUS_ADDRESS
export DOTARU_SESSION="$desktop_dir"
export HOME="$desktop_dir/home" XDG_RUNTIME_DIR="$desktop_dir/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
export LANG=C.UTF-8 WAYLAND_DISPLAY=dotaru-wayland
export IBUS_COMPONENT_PATH=/usr/share/ibus/component${components:+:$components}

bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no system bus"
DBUS_SYSTEM_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
system_bus_pid="$(sed -n 2p <<<"$bus")"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
session_bus_pid="$(sed -n 2p <<<"$bus")"
export DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS

list=""
for engine in "${sources[@]}"; do list+="${list:+, }('ibus', '$engine')"; done
gsettings set org.gnome.desktop.input-sources sources "[$list]"
uuids=""
if [ ${#extensions[@]} -gt 0 ]; then
  shell_major="$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9][0-9]*\).*/\1/p')"
  [ -n "$shell_major" ] || fail "gnome-shell --version names no version"
fi
for extension in "${extensions[@]}"; do
  uuid="$(basename "$extension")"
  "$(dirname "${BASH_SOURCE[0]}")/../../../desktop-shell/gnome-shell/make-extension.sh" "$extension" \
    "$XDG_DATA_HOME/gnome-shell/extensions/$uuid" "$shell_major"
  uuids+="${uuids:+, }'$uuid'"
done
if [ -n "$uuids" ]; then
  gsettings set org.gnome.shell disable-user-extensions false
  gsettings set org.gnome.shell enabled-extensions "[$uuids]"
fi

gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x800 --wayland-display "$WAYLAND_DISPLAY" \
  >"$desktop_dir/logs/gnome-shell.log" 2>&1 &
shell_pid=$!
desktop_add gnome-shell "$shell_pid"
engine_chosen() { [ "$(ibus engine)" = "${sources[0]}" ]; }
wait_for 60 "gnome-shell to choose the input source ${sources[0]}" engine_chosen
IBUS_ADDRESS=$(ibus address)
# For the clients only: gnome-shell's own helpers choose for themselves.
export IBUS_ADDRESS GDK_BACKEND=wayland QT_QPA_PLATFORM=wayland

for name in DOTARU_SESSION HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME LANG WAYLAND_DISPLAY \
  GDK_BACKEND QT_QPA_PLATFORM IBUS_COMPONENT_PATH IBUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS; do
  printf '%s=%s\n' "$name" "${!name}"
done
for name in "${unset_variables[@]}"; do printf '%s\n' "$name"; done
echo
while read -r _; do :; done
