#!/usr/bin/env bash
# Takes the pictures in docs/screenshots/: every section at the window's ideal and minimum size,
# the tray menu with the icon in a tray host, and the variant menu, in English and Turkish.
# Runs on its own Xvfb with trayer as the tray host. Usage: tests/views/screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target dotaru-views-gallery >/dev/null
gallery="$build/bin/dotaru-views-gallery"

work="$(mktemp -d)"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x800x24 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 28 \
  --transparent false --tint 0x2b2b2b >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTED >/dev/null 2>&1 && break; sleep 0.05; done
sleep 0.5  # trayer takes the tray selection shortly after it starts

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
for lang in en tr; do
  out="$root/docs/screenshots/$lang"
  rm -rf "$out"
  mkdir -p "$out"
  if [ "$lang" = tr ]; then locale=tr_TR.UTF-8; else locale=en_US.UTF-8; fi
  LANG="$locale" LANGUAGE="$lang" LC_ALL= QT_QPA_PLATFORM=xcb "$gallery" "$out"
  echo "saved $(ls "$out" | wc -l) pictures in docs/screenshots/$lang"
done
