#!/usr/bin/env bash
# Takes the pictures in docs/screenshots/: every section at the window's ideal and minimum size,
# the tray menu with the icon in a tray host, and the variant menu, in English and Turkish.
# Runs on its own Xvfb with trayer as the tray host. Usage: tests/views/screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target dotaru-views-gallery >/dev/null
gallery="$build/bin/dotaru-views-gallery"

tool=screenshots
fail() { echo "screenshots: $*" >&2; exit 1; }
# shellcheck source=../../scripts/lib/desktop.sh
source "$root/scripts/lib/desktop.sh"
trap desktop_stop EXIT
desktop_start --tray --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 28 \
  --transparent false --tint 0x2b2b2b

for lang in en tr; do
  out="$root/docs/screenshots/$lang"
  rm -rf "$out"
  mkdir -p "$out"
  if [ "$lang" = tr ]; then locale=tr_TR.UTF-8; else locale=en_US.UTF-8; fi
  LANG="$locale" LANGUAGE="$lang" LC_ALL= QT_QPA_PLATFORM=xcb "$gallery" "$out"
  echo "saved $(ls "$out" | wc -l) pictures in docs/screenshots/$lang"
done
