#!/usr/bin/env bash
# Without an X server or a session bus (a Wayland session without X11, or a bare console),
# Dotaru starts, says why live correction cannot work, and keeps running.
set -u
app="$1"
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
err="$config/stderr"
env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$config" QT_QPA_PLATFORM=offscreen \
  timeout 3 "$app" 2>"$err"
status=$?
cat "$err"
if [ "$status" -ne 124 ]; then
  echo "FAIL: Dotaru ended with status $status instead of running"
  exit 1
fi
if ! grep -q "Live correction needs an X11 session" "$err"; then
  echo "FAIL: Dotaru did not say that live correction needs an X11 session"
  exit 1
fi
echo "PASS: Dotaru runs without X11 and says so"
