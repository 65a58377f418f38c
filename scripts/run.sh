#!/usr/bin/env bash
# Sets up, builds and runs Dotaru.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
echo
echo '$ echo "nasilsin omer" | build/bin/dotaru-deasciify'
echo "nasilsin omer" | "$root/build/bin/dotaru-deasciify"
