#!/usr/bin/env bash
# Shows Dotaru at work without a display of your own, and saves a screenshot of it.
#
#   scripts/demo.sh [--dotaru PATH] [OUTPUT.png]        (default: build/bin/dotaru, docs/demo.png)
#
# On a private X server (Xvfb) with a window manager (openbox), a tray host (trayer) and the
# accessibility bus, it starts mousepad and Dotaru with mousepad enabled, and types the same
# ASCII sentence twice with xdotool, a key every 60 ms: once with correction switched off
# (Ctrl+Alt+Super+G), once with it on. It then opens Dotaru's window on Apps from the tray menu,
# places it next to the editor, and takes the picture. Every process it starts is stopped on exit.
# Started as root, it runs the desktop as nobody when nobody can read the program: mousepad
# shows root a warning bar.
#
# DOTARU_BIN names the program too. DOTARU_DEMO_KEEP=1 keeps the run's folder (logs) afterwards;
# it is kept anyway when a step fails.
set -euo pipefail

# Both checked with build/bin/dotaru-deasciify: every word comes out right.
readonly typed="Gunaydin! Bugun hava cok guzel, cocuklar bahcede sarki soyluyor."
readonly corrected="Günaydın! Bugün hava çok güzel, çocuklar bahçede şarkı söylüyor."
readonly screen_width=1280 screen_height=640
readonly key_delay_ms=60

script="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")"
root="$(cd "$(dirname "$script")/.." && pwd)"

tool=demo
# shellcheck source=lib/desktop.sh
source "$root/scripts/lib/desktop.sh"
say() { echo "demo: $*"; }

# ---------------------------------------------------------------------------------------------
# The desktop: runs in a process of its own (as an unprivileged user when started as root).

running=""

fail() {
  echo "demo: $*" >&2
  [ -n "$desktop_dir" ] && echo "demo: the logs are in $desktop_dir/logs" >&2
  exit 1
}

stop_desktop() {
  [ -n "$running" ] && stop "$running"
  desktop_stop
}

# Runs a command that takes a while so that a signal stops the demo at once: bash runs its
# traps only between commands, and wait is one.
long() {
  "$@" &
  running=$!
  wait "$running"
  running=""
}

# The end-to-end tests' AT-SPI reader: "ready PID", "text PID" (Debian's python3 has gi).
atspi() { /usr/bin/python3 -W ignore "$root/tests/support/atspi_text.py" "$@"; }

# Dotaru's settings as its JSON store writes them: booleans as they are, data in base64.
write_dotaru_settings() {
  local apps
  apps=$(printf '%s' '{"org.xfce.mousepad":"Mousepad"}' | base64 -w0)
  mkdir -p -m 700 "$XDG_CONFIG_HOME/dotaru"
  cat >"$XDG_CONFIG_HOME/dotaru/settings.json" <<EOF
{
  "dotaru.enabledApps": {
    "data": "$apps"
  },
  "dotaru.isOn": true
}
EOF
}

# mousepad reads these through GLib's key file backend: a larger font, wrapped lines, and the
# file's name without its folder in the title.
write_mousepad_settings() {
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'EOF'
[org/xfce/mousepad/preferences/view]
use-default-monospace-font=false
font-name='Monospace 15'
word-wrap=true
highlight-current-line=false

[org/xfce/mousepad/preferences/window]
path-in-title=false
toolbar-visible=false
EOF
}

is_on() { grep -q "\"dotaru.isOn\": $1" "$XDG_CONFIG_HOME/dotaru/settings.json"; }

editor_shows() { [ "$(atspi text "$1")" = "$2" ]; }

# The first visible window of PID, of those whose name matches the pattern if one is given.
window_of() { xdotool search --all --onlyvisible --pid "$1" ${2:+--name "$2"} 2>/dev/null | head -n1; }

# place WINDOW X Y WIDTH HEIGHT: moves and sizes a window until it stays so for 300 ms: right
# after it shows, its toolkit or the window manager may still place it.
place() {
  local window=$1 x=$2 y=$3 w=$4 h=$5 end steady=0 X Y WIDTH HEIGHT SCREEN WINDOW
  end=$(($(now_ms) + 10000))
  while ((steady < 3)); do
    (($(now_ms) < end)) || fail "window $window does not stay at $x,$y in ${w}x$h"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The position is the client's, inside the window manager's frame.
    if ((WIDTH == w && HEIGHT == h && X >= x && X <= x + 8 && Y >= y && Y <= y + 40)); then
      steady=$((steady + 1))
    else
      steady=0
      xdotool windowsize "$window" "$w" "$h" windowmove "$window" "$x" "$y"
    fi
    sleep 0.1
  done
}

# in_tray ICON PANEL: the icon lies inside the tray host's window, where it can be seen.
in_tray() {
  local X Y WIDTH HEIGHT SCREEN WINDOW ix iy iw ih
  eval "$(xdotool getwindowgeometry --shell "$1")" || return 1
  ix=$X iy=$Y iw=$WIDTH ih=$HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$2")" || return 1
  ((ix >= X && iy >= Y && ix + iw <= X + WIDTH && iy + ih <= Y + HEIGHT))
}

run_desktop() {
  local dotaru=$1
  trap stop_desktop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  # Dotaru reads the editor's text through the accessibility bus; a tray along the top of the screen.
  desktop_start --folder "$2" --size "${screen_width}x$screen_height" --background '#3d5a6c' \
    --window-manager --accessibility --tray --edge top --align right --widthtype percent --width 100 \
    --heighttype pixel --height 30 --transparent true --alpha 0 --tint 0x263640 --SetDockType true \
    --SetPartialStrut true
  say "X server on $DISPLAY"
  local panel=$desktop_tray_panel
  write_dotaru_settings
  write_mousepad_settings
  say "desktop ready"

  # mousepad on the left half, its text on the accessibility bus.
  : >"$desktop_dir/mektup.txt"
  desktop_spawn mousepad env GSETTINGS_BACKEND=keyfile mousepad "$desktop_dir/mektup.txt"
  local editor_pid=${pids[-1]} editor=""
  wait_for 20 "mousepad's window to show" eval 'editor=$(window_of "$editor_pid"); [ -n "$editor" ]'
  place "$editor" 12 70 556 500
  xdotool windowactivate --sync "$editor"
  wait_for 20 "mousepad's text to be on the accessibility bus" atspi ready "$editor_pid"

  desktop_spawn dotaru "$dotaru"
  local dotaru_pid=${pids[-1]} icon=""
  wait_for 20 "Dotaru's tray icon to show" eval 'icon=$(window_of "$dotaru_pid"); [ -n "$icon" ] && in_tray "$icon" "$panel"'
  # Launching goes on for a moment after the icon is docked (the keyboard listener, the keymap).
  wait_quiet 20
  say "Dotaru is running (pid $dotaru_pid)"

  xdotool windowactivate --sync "$editor"
  xdotool key ctrl+alt+super+g
  wait_for 5 "Dotaru to switch off with Ctrl+Alt+Super+G" is_on false
  long xdotool type --delay "$key_delay_ms" "$typed"
  xdotool key Return Return
  xdotool key ctrl+alt+super+g
  wait_for 5 "Dotaru to switch on with Ctrl+Alt+Super+G" is_on true
  long xdotool type --delay "$key_delay_ms" "$typed"
  local expected="$typed"$'\n\n'"$corrected"
  if ! wait_for_text 10 "$editor_pid" "$expected"; then
    fail "mousepad shows \"$(atspi text "$editor_pid")\", not \"$expected\""
  fi
  say "typed \"$typed\" twice: mousepad shows it as typed, then corrected"

  # The tray menu, from a click on the icon; its fourth item opens the window on Apps.
  eval "$(xdotool getwindowgeometry --shell "$icon")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  local menu=""
  wait_for 5 "Dotaru's tray menu to open" eval 'menu=$(xdotool search --onlyvisible --pid "$dotaru_pid" | grep -v -x "$icon" | head -n1); [ -n "$menu" ]'
  xdotool key Down Down Down Return
  local window=""
  wait_for 10 "Dotaru's window to open on Apps" eval 'window=$(window_of "$dotaru_pid" "^Apps — Dotaru$"); [ -n "$window" ]'
  place "$window" 588 70 680 500
  # Back to the editor, as when typing goes on with the window open: the icon shows correction
  # active again.
  xdotool windowactivate --sync "$editor"
  xdotool mousemove $((screen_width - 200)) $((screen_height - 20))
  wait_quiet 20

  scrot -o "$desktop_dir/demo.png" || fail "scrot could not take the screenshot"
  say "screenshot taken"
}

wait_for_text() {  # wait_for_text SECONDS PID TEXT: false when the editor does not show TEXT in time
  local end=$(($(now_ms) + $1 * 1000))
  until editor_shows "$2" "$3"; do
    (($(now_ms) < end)) || return 1
    sleep 0.1
  done
}

if [ "${1:-}" = "--on-desktop" ]; then
  # The second half of this script, in its own process: run_desktop DOTARU FOLDER.
  run_desktop "$2" "$3"
  exit 0
fi

# ---------------------------------------------------------------------------------------------
# Packages, build, and the run.

usage() { awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$script"; }

dotaru="${DOTARU_BIN:-}"
out="$root/docs/demo.png"
while [ $# -gt 0 ]; do
  case "$1" in
    --dotaru) [ $# -ge 2 ] || { usage >&2; exit 2; }; dotaru=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "demo: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) out=$1; shift ;;
  esac
done

"$root/scripts/setup.sh"
if [ -z "$dotaru" ]; then
  dotaru="$root/build/bin/dotaru"
  [ -x "$dotaru" ] || "$root/scripts/build.sh"
fi
[ -x "$dotaru" ] || { echo "demo: no program at $dotaru" >&2; exit 1; }
dotaru="$(cd "$(dirname "$dotaru")" && pwd)/$(basename "$dotaru")"
mkdir -p "$(dirname "$out")"
out="$(cd "$(dirname "$out")" && pwd)/$(basename "$out")"

work="$(mktemp -d /tmp/dotaru-demo.XXXXXX)"
chmod 755 "$work"
inner=""
finish() {
  # The desktop stops its processes first, up to 3 s each.
  [ -n "$inner" ] && stop "$inner" 30
  if [ "${DOTARU_DEMO_KEEP:-0}" = 1 ] || [ -e "$work/keep" ]; then echo "demo: kept $work"; else rm -rf "$work"; fi
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# mousepad shows root a warning bar: as root, the desktop runs as nobody when nobody can read
# the program and this script, so that the picture shows what a user sees.
runner=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  if "${as_nobody[@]}" test -x "$dotaru" -a -r "$script" 2>/dev/null; then
    chown nobody:nogroup "$work"
    runner=("${as_nobody[@]}")
  fi
fi

status=0
"${runner[@]}" bash "$script" --on-desktop "$dotaru" "$work" &
inner=$!
wait "$inner" || status=$?
inner=""
case "$status" in
  0) ;;
  130 | 143) echo "demo: interrupted" >&2; exit "$status" ;;
  *) touch "$work/keep"; echo "demo: failed" >&2; exit "$status" ;;
esac
cp "$work/demo.png" "$out"
echo "demo: saved $out"
