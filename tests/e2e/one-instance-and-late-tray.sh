#!/usr/bin/env bash
# One Dotaru per desktop session, and a tray that comes late, on a private desktop.
# Dotaru starts where there is no tray and opens its window; a tray host started afterwards
# gets the icon; closing the window leaves Dotaru running; launching it again ends at once with
# status 0 and the running one shows its window (one icon still); --toggle switches correction
# and --show opens a section, both in the running one; an unknown section is refused. Without
# a session bus, the lock file refuses a second Dotaru.
set -u
app="$1"
tool=one-instance-and-late-tray
# shellcheck source=../../scripts/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/desktop.sh"
fail() {
  echo "FAIL: $*"
  [ -n "${desktop_dir:-}" ] && [ -f "$desktop_dir/dotaru.err" ] && tail -n 20 "$desktop_dir/dotaru.err"
  exit 1
}
pid=""
lone=""
cleanup() {
  [ -n "$lone" ] && stop "$lone"
  [ -n "$pid" ] && stop "$pid"
  desktop_stop
}
trap cleanup EXIT

# Accessibility on: Dotaru has nothing to ask at start.
desktop_start --window-manager --accessibility
err="$desktop_dir/dotaru.err"
settings="$XDG_CONFIG_HOME/dotaru/settings.json"

# The main window on a section (its title starts with the section's), shown.
window_on() { xdotool search --all --onlyvisible --pid "$pid" --name "^$1( |\$)" | head -n1; }
shows() { [ -n "$(window_on "$1")" ]; }
hidden() { [ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name '^(Apps|Dictionary|Settings|Help|About)( |$)')" ]; }
# Windows inside the tray host's panel that belong to a process named dotaru: the docked icons.
docked_icons() {
  local window owner count=0
  for window in $(xwininfo -tree -id "$desktop_tray_panel" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    owner=$(xprop -id "$window" _NET_WM_PID 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p')
    [ -n "$owner" ] && [ "$(cat "/proc/$owner/comm" 2>/dev/null)" = dotaru ] && count=$((count + 1))
  done
  echo "$count"
}
one_icon() { [ "$(docked_icons)" = 1 ]; }
# Launches Dotaru again, to its end: sets status and again_err.
again() {
  again_err="$desktop_dir/again.err"
  timeout 30 "$app" "$@" >"$desktop_dir/again.out" 2>"$again_err"
  status=$?
}
is_on() { grep -q "\"dotaru.isOn\": $1" "$settings" 2>/dev/null; }

# 1. No tray: the window opens at start.
"$app" 2>"$err" &
pid=$!
desktop_add dotaru "$pid"
wait_for 30 "Dotaru's window at start without a tray" shows Apps

# 2. A tray host starts late: the icon docks.
desktop_spawn trayer trayer "${desktop_tray_options[@]}"
desktop_tray_pid=${pids[-1]}
wait_for 10 "the tray host (trayer) to show" desktop_find_tray_panel
wait_for 20 "Dotaru's icon in the tray that started after it" one_icon

# 3. Closing the window leaves Dotaru running.
# On a loaded machine the key can reach the window before the window manager made it active:
# asked again until it takes.
for _ in 1 2 3; do
  window="$(window_on Apps)"
  [ -n "$window" ] || break
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  end=$(($(now_ms) + 3000))
  until hidden || (($(now_ms) > end)); do sleep 0.05; done
done
wait_for 10 "the window to close" hidden
alive "$pid" || fail "Dotaru ended when its window was closed"

# 4. Launched again: ends with 0 at once, the running one shows its window; one icon.
again
[ "$status" = 0 ] || { cat "$again_err"; fail "the second launch ended with status $status"; }
wait_for 10 "the window after a second launch" shows Apps
one_icon || fail "$(docked_icons) icons in the tray after a second launch"
alive "$pid" || fail "the first Dotaru ended"

# 5. --toggle switches correction in the running one, both ways.
again --toggle
[ "$status" = 0 ] || { cat "$again_err"; fail "--toggle ended with status $status"; }
wait_for 10 "correction switched off by --toggle" is_on false
again --toggle
wait_for 10 "correction switched on by a second --toggle" is_on true

# 6. --show SECTION opens the section; an unknown section is refused, also straight over the bus.
again --show settings
[ "$status" = 0 ] || { cat "$again_err"; fail "--show settings ended with status $status"; }
wait_for 10 "the Settings section after --show settings" shows Settings
again --show /etc/passwd
[ "$status" = 1 ] || fail "--show with an unknown section ended with status $status"
grep -q 'unknown section "/etc/passwd"' "$again_err" || fail "no clear error for an unknown section: $(cat "$again_err")"
gdbus call --session --dest org.dotaru.Dotaru --object-path /org/dotaru/Dotaru \
  --method org.dotaru.Dotaru.Show nonsense >/dev/null 2>"$desktop_dir/gdbus.err" &&
  fail "the running Dotaru took an unknown section over the bus"
methods=$(gdbus introspect --session --dest org.dotaru.Dotaru --object-path /org/dotaru/Dotaru |
  awk '/interface org.dotaru.Dotaru/ { inside = 1 } inside && /\(/ { print $1 } inside && /^  };/ { exit }' |
  sed 's/(.*//' | sort | tr '\n' ' ')
[ "$methods" = "Show Toggle " ] || fail "the bus interface offers more than Show and Toggle: $methods"
gdbus call --session --dest org.dotaru.Dotaru --object-path /org/dotaru/Dotaru \
  --method org.dotaru.Dotaru.deleteLater >/dev/null 2>&1 && fail "the running Dotaru took a call to a QObject slot"
alive "$pid" || fail "Dotaru ended"

# 7. --help documents the requests.
again --help
[ "$status" = 0 ] || fail "--help ended with status $status"
for option in --toggle "--show <section>"; do
  grep -qF -- "$option" "$desktop_dir/again.out" || fail "--help does not mention $option"
done

# 8. Without a session bus, the lock file in XDG_RUNTIME_DIR keeps a second Dotaru out.
nobus=(env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$desktop_dir/nobus")
"${nobus[@]}" "$app" 2>"$desktop_dir/lone.err" &
lone=$!
locked() { [ "$(tr -d '\n' <"$XDG_RUNTIME_DIR/dotaru.lock" 2>/dev/null)" = "$lone" ]; }
wait_for 20 "the lock file of a Dotaru without a session bus" locked
"${nobus[@]}" timeout 30 "$app" >/dev/null 2>"$desktop_dir/second.err"
status=$?
[ "$status" = 1 ] || fail "a second Dotaru without a session bus ended with status $status"
grep -q "already running (process $lone)" "$desktop_dir/second.err" ||
  fail "the refused Dotaru did not say why: $(cat "$desktop_dir/second.err")"
alive "$lone" || fail "the first Dotaru without a session bus ended"

echo "PASS: one Dotaru per session; a late tray gets the icon; later launches reach the running one"
