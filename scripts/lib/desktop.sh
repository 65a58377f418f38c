# shellcheck shell=bash
# The private X11 desktop of the tests, the benchmarks and the demo: an X server (Xvfb), a
# session bus of its own, and on request the accessibility bus, a window manager (openbox) and a
# tray host (trayer). HOME and the XDG folders point into the desktop's folder, so nothing reads
# or writes the user's own.
#
# Sourced (after setting `tool` and defining `fail MESSAGE`, as for processes.sh, which it
# sources): it keeps its processes in the arrays `pids` and `names`.
#   desktop_start [--folder DIR] [--size WxH] [--background COLOR] [--window-manager] [--accessibility]
#                 [--tray [TRAYER OPTION...]]
#       exports DISPLAY, DBUS_SESSION_BUS_ADDRESS, HOME and the XDG folders; sets desktop_dir,
#       and with --tray desktop_tray_pid and desktop_tray_panel (the tray host's window, once
#       shown). --tray comes last: what follows it replaces trayer's default options. Without
#       --folder the desktop makes a temporary folder and desktop_stop removes it, unless
#       DOTARU_KEEP_DESKTOP=1.
#   desktop_spawn NAME COMMAND...   in the background, its output in $desktop_dir/logs/NAME.log
#   desktop_add NAME PID            a process started otherwise, stopped with the desktop
#   wait_for SECONDS WHAT COMMAND...
#   desktop_stop                    every process in reverse order, the session bus last;
#                                   call it from the caller's EXIT trap
#
# Run as a program (what the C++ tests' TestDesktop does), it takes desktop_start's options,
# prints the desktop's environment, a NAME=VALUE line for each variable to set and a bare NAME
# for each to unset, then an empty line, and stops the desktop when its standard input ends:
# also when the process that started it dies. Then it removes the folder, even one given with
# --folder, unless DOTARU_KEEP_DESKTOP=1.

# shellcheck source=processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

pids=()
names=()
desktop_dir=""
desktop_bus_pid=""
desktop_own_folder=""
desktop_tray_pid=""
desktop_tray_panel=""
# What the desktop sets, and what it takes away: another session's variables would lead its
# programs elsewhere.
desktop_variables=(DISPLAY DBUS_SESSION_BUS_ADDRESS HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME
  XDG_DATA_HOME LANG)
desktop_unset=(LC_ALL LANGUAGE NO_AT_BRIDGE GTK_MODULES SESSION_MANAGER WAYLAND_DISPLAY)
# A tray along the top right that grows with its icons.
desktop_tray_options=(--edge top --align right --widthtype request --height 24 --SetDockType true
  --SetPartialStrut true)

desktop_add() {
  names+=("$1")
  pids+=("$2")
}

desktop_spawn() {
  local name=$1
  shift
  "$@" >"$desktop_dir/logs/$name.log" 2>&1 &
  desktop_add "$name" $!
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every 20 ms until it succeeds; fails at once
# when one of the desktop's processes has stopped.
wait_for() {
  local limit=$1 what=$2 end i
  shift 2
  end=$(($(now_ms) + limit * 1000))
  until "$@" >/dev/null 2>&1; do
    for i in "${!pids[@]}"; do
      alive "${pids[i]}" || fail "${names[i]} stopped before $what; the end of its log:
$(tail -n 5 "$desktop_dir/logs/${names[i]}.log" 2>/dev/null)"
    done
    (($(now_ms) < end)) || fail "$what: not within $limit s"
    sleep 0.02
  done
}

desktop_start() {
  local size=1280x800 background="" manager="" accessibility="" tray=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --folder) desktop_dir=$2; shift 2 ;;
      --size) size=$2; shift 2 ;;
      --background) background=$2; shift 2 ;;
      --window-manager) manager=1; shift ;;
      --accessibility) accessibility=1; shift ;;
      --tray)
        tray=1
        shift
        [ $# -eq 0 ] || desktop_tray_options=("$@")
        break
        ;;
      *) fail "desktop_start: unknown option $1" ;;
    esac
  done
  if [ -z "$desktop_dir" ]; then
    desktop_dir="$(mktemp -d /tmp/dotaru-desktop.XXXXXX)"
    desktop_own_folder=1
  fi
  mkdir -p "$desktop_dir/logs" "$desktop_dir/home/.config" "$desktop_dir/home/.cache" "$desktop_dir/home/.local/share"
  mkdir -p -m 700 "$desktop_dir/run"
  export HOME="$desktop_dir/home" XDG_RUNTIME_DIR="$desktop_dir/run"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
  export LANG=C.UTF-8
  unset "${desktop_unset[@]}" DBUS_SESSION_BUS_ADDRESS DISPLAY

  # -displayfd: the server picks a free display and writes its number once it accepts clients;
  # -noreset keeps the root window's properties when its last client leaves.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x24" 3>"$desktop_dir/display" \
    >"$desktop_dir/logs/Xvfb.log" 2>&1 &
  desktop_add Xvfb $!
  wait_for 10 "the X server (Xvfb) to start" test -s "$desktop_dir/display"
  DISPLAY=":$(head -n1 "$desktop_dir/display")"
  export DISPLAY
  [ -z "$background" ] || xsetroot -solid "$background"

  # The session bus after DISPLAY: the accessibility bus it starts on demand inherits it.
  local bus
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
  DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
  export DBUS_SESSION_BUS_ADDRESS
  desktop_bus_pid="$(sed -n 2p <<<"$bus")"

  if [ -n "$manager" ]; then
    # openbox runs its startup command once it is fully up.
    desktop_spawn openbox openbox --startup "touch '$desktop_dir/openbox.ready'"
    wait_for 10 "the window manager (openbox) to start" test -e "$desktop_dir/openbox.ready"
  fi

  if [ -n "$accessibility" ]; then
    # Off until a client asks; toolkits that check whether it is on see it on.
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
      --method org.a11y.Bus.GetAddress >/dev/null || fail "no accessibility bus"
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
      --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
  fi

  if [ -n "$tray" ]; then
    # trayer takes the tray selection before it shows its panel.
    desktop_spawn trayer trayer "${desktop_tray_options[@]}"
    desktop_tray_pid=${pids[-1]}
    wait_for 10 "the tray host (trayer) to show" desktop_find_tray_panel
  fi
}

desktop_find_tray_panel() {
  desktop_tray_panel=$(xdotool search --all --onlyvisible --pid "$desktop_tray_pid" --classname "^panel$" | head -n1)
  [ -n "$desktop_tray_panel" ]
}

desktop_stop() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop "${pids[i]}"; done
  pids=()
  names=()
  # Last: the accessibility bus and the other services it started leave with it.
  [ -n "$desktop_bus_pid" ] && stop "$desktop_bus_pid"
  desktop_bus_pid=""
  if [ -n "$desktop_own_folder" ]; then
    if [ "${DOTARU_KEEP_DESKTOP:-0}" = 1 ]; then echo "$tool: kept $desktop_dir" >&2; else rm -rf "$desktop_dir"; fi
  fi
  desktop_own_folder=""
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  tool="test desktop"
  fail() {
    echo "$tool: $*" >&2
    exit 1
  }
  trap desktop_stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  desktop_own_folder=1
  desktop_start "$@"
  for name in "${desktop_variables[@]}" "${desktop_unset[@]}"; do
    if [ -n "${!name+set}" ]; then printf '%s=%s\n' "$name" "${!name}"; else printf '%s\n' "$name"; fi
  done
  echo
  while read -r _; do :; done
fi
