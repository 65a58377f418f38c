#!/usr/bin/env bash
# Sets up, builds and runs every test of Dotaru on this machine, and the desktop-facing suites on
# the other Debian release (13 here on 12, 12 on 13) in a root of its own: scripts/test-release.sh,
# which keeps that root in /var/cache/dotaru between runs and is skipped, with a word, where this
# machine cannot make one. DOTARU_RELEASE_LANE=0 leaves it out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=lib/debian-root.sh
source "$root/scripts/lib/debian-root.sh"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

status=0
if [ "${DOTARU_RELEASE_LANE:-1}" != 0 ]; then
  other=trixie
  [ "$(debian_release)" = trixie ] && other=bookworm
  lane=0
  "$root/scripts/test-release.sh" "$other" || lane=$?
  case "$lane" in
    0) echo "Debian $other lane: passed" ;;
    77) echo "Debian $other lane: skipped (see above)" ;;
    *) echo "Debian $other lane: FAILED"; status=1 ;;
  esac
fi

cd "$root/build"
ctest --output-on-failure --timeout 600 -j "$(nproc)" || status=1
exit "$status"
