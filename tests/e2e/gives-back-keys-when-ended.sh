#!/usr/bin/env bash
# Dotaru binds the Turkish letters a layout lacks to spare keys of the session's keymap while
# it runs. Ended by a signal (a logout, kill), it gives them back as on a normal quit.
set -u
app="$1"
tool=gives-back-keys-when-ended
fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=../../scripts/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/desktop.sh"
pid=""
cleanup() {
  [ -n "$pid" ] && stop "$pid"
  desktop_stop
}
trap cleanup EXIT

desktop_start
err="$desktop_dir/stderr"
bound() { xmodmap -pke | grep -cw scedilla; }
[ "$(bound)" = 0 ] || fail "the US layout already has ş"

for signal in TERM INT HUP; do
  "$app" 2>"$err" &
  pid=$!
  for _ in $(seq 200); do [ "$(bound)" != 0 ] && break; sleep 0.05; done
  [ "$(bound)" != 0 ] || { cat "$err"; fail "Dotaru did not bind ş"; }
  kill -"$signal" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "Dotaru still runs 5 s after SIG$signal"
  wait "$pid"
  status=$?
  pid=""
  [ "$status" = 0 ] || { cat "$err"; fail "Dotaru ended with status $status on SIG$signal"; }
  [ "$(bound)" = 0 ] || fail "ş stays bound after SIG$signal"
done
echo "PASS: ended by TERM, INT or HUP, Dotaru gives back the keys it bound"
