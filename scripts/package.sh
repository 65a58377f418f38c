#!/usr/bin/env bash
# Sets up, builds and makes the Debian packages into build/packages/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
rm -rf "$root/build/packages"
cpack --config "$root/build/CPackConfig.cmake" -B "$root/build/packages" >/dev/null
rm -rf "$root/build/packages/_CPack_Packages"
echo "Packages:"
ls -1 "$root"/build/packages/*.deb
echo
echo "Install both (as root):  apt-get install $(cd "$root" && ls build/packages/*.deb | sed 's|^|./|' | tr '\n' ' ')"
