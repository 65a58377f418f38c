#!/usr/bin/env bash
# Dotaru binds the Turkish letters a layout lacks to spare keys of the session's keymap while
# it runs. Ended by a signal (a logout, kill), it gives them back as on a normal quit.
set -u
app="$1"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
bound() { xmodmap -pke | grep -cw scedilla; }
[ "$(bound)" = 0 ] || fail "the US layout already has ş"

for signal in TERM INT HUP; do
  XDG_CONFIG_HOME="$work/config" HOME="$work" "$app" 2>"$work/stderr" &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 200); do [ "$(bound)" != 0 ] && break; sleep 0.05; done
  [ "$(bound)" != 0 ] || { cat "$work/stderr"; fail "Dotaru did not bind ş"; }
  kill -"$signal" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "Dotaru still runs 5 s after SIG$signal"
  wait "$pid"
  status=$?
  [ "$status" = 0 ] || { cat "$work/stderr"; fail "Dotaru ended with status $status on SIG$signal"; }
  [ "$(bound)" = 0 ] || fail "ş stays bound after SIG$signal"
done
echo "PASS: ended by TERM, INT or HUP, Dotaru gives back the keys it bound"
