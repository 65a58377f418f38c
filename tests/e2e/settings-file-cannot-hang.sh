#!/usr/bin/env bash
# Whatever stands at the settings file's path, Dotaru is not held up, on a private desktop. With
# a FIFO there it starts, answers a later `dotaru --show settings`, says on stderr why the file
# could not be read and leaves it as it is. A file of bad JSON is moved aside, and stderr says
# where.
set -u
app="$1"
tool="settings-file-cannot-hang"
# shellcheck source=../../scripts/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/desktop.sh"
fail() {
  echo "FAIL: $*"
  [ -n "${err:-}" ] && [ -f "$err" ] && tail -n 20 "$err"
  exit 1
}
pid=""
cleanup() {
  [ -n "$pid" ] && stop "$pid"
  desktop_stop
}
trap cleanup EXIT

desktop_start --window-manager --accessibility
settings="$XDG_CONFIG_HOME/dotaru/settings.json"
mkdir -p "$(dirname "$settings")"

owns_name() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.dotaru.Dotaru | grep -q true
}
name_free() { ! owns_name; }
shows() { [ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1( |\$)" | head -n1)" ]; }
said() { grep -qF -- "$1" "$err"; }
start_dotaru() {
  err="$desktop_dir/$1.err"
  "$app" 2>"$err" &
  pid=$!
  desktop_add dotaru "$pid"
  wait_for 30 "Dotaru to claim its bus name" owns_name
}
# Ends the Dotaru started last, the desktop's newest process.
end_dotaru() {
  stop "$pid"
  unset 'pids[-1]' 'names[-1]'
  pid=""
  wait_for 10 "the bus name to be free" name_free
}

# 1. A FIFO, with no writer: reading it must not wait for one.
mkfifo "$settings"
start_dotaru fifo
timeout 30 "$app" --show settings >/dev/null 2>"$desktop_dir/again.err"
status=$?
[ "$status" = 0 ] || fail "dotaru --show settings ended with status $status: $(cat "$desktop_dir/again.err")"
wait_for 10 "the Settings section after --show settings" shows Settings
wait_for 10 "Dotaru to say why it cannot read the settings file" said "$settings: it is a FIFO, not a regular file"
[ -p "$settings" ] || fail "the FIFO at the settings file's path was replaced"
alive "$pid" || fail "Dotaru ended"
end_dotaru
rm -f "$settings"

# 2. Bad JSON: moved aside, and said where.
printf '{"dotaru.isOn": tr' >"$settings"
start_dotaru bad-json
wait_for 10 "Dotaru to say it moved the settings file aside" said "$settings could not be read"
copy=$(sed -n 's/.*: moved it to \(.*\) and started with the default settings$/\1/p' "$err")
case "$copy" in "$settings".unreadable-*) ;; *) fail "no copy named on stderr: $(cat "$err")" ;; esac
[ "$(cat "$copy")" = '{"dotaru.isOn": tr' ] || fail "the copy $copy does not hold the file as it was"

echo "PASS: a FIFO as the settings file holds nothing up; bad JSON is moved aside, saying where"
