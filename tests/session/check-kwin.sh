#!/usr/bin/env bash
# Dotaru's KWin script in a real headless KWin (KDE Plasma's compositor): loaded by Dotaru's
# source, it reports the window of a started GTK client and the window's closing, and it is gone
# from KWin when the source ends. Needs kwin-wayland, python3-gi and GTK 3; about 5 s once built.
# Not part of the test run: installing KWin alone takes minutes.
#   tests/session/check-kwin.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build}"
command -v kwin_wayland >/dev/null ||
  { echo "SKIP: kwin_wayland is not installed (apt-get install --no-install-recommends kwin-wayland)"; exit 77; }
ninja -C "$build" dotaru_kwin_tests
"$build/bin/dotaru_kwin_tests"
