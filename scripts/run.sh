#!/usr/bin/env bash
# Sets up, builds and runs Dotaru.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
echo
echo '$ echo "nasilsin omer" | build/bin/dotaru-deasciify'
echo "nasilsin omer" | "$root/build/bin/dotaru-deasciify"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "No desktop session here (DISPLAY is not set): Dotaru itself needs one to run."
  exit 0
fi
echo
echo "Starting Dotaru (its icon is in the tray; quit from its menu)."
exec "$root/build/bin/dotaru" "$@"
