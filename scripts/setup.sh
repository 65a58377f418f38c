#!/usr/bin/env bash
# Installs, with apt-get, whatever a fresh Debian machine (12 or 13) lacks to build and test Dotaru.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  libicu-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The locale sources: the core tests make a Turkish locale from them.
  locales
)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
updated=""
update() {
  [ -n "$updated" ] && return
  $sudo apt-get update -qq
  updated=1
}

# The major version of the release's default clang (14 on Debian 12, 19 on Debian 13): a list
# names the compiler's own runtime as libclang-rt-{clang}-dev, whatever the release ships.
clang_major=""
default_clang() { apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n1; }
resolve_clang() {
  [ -n "$clang_major" ] && return
  clang_major="$(default_clang)"
  if [ -z "$clang_major" ]; then
    update
    clang_major="$(default_clang)"
  fi
  [ -n "$clang_major" ] || { echo "setup: this release offers no clang package" >&2; exit 1; }
}

# Extra lists (one package a line) that other parts of the project add.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for list in "$here"/packages.d/*.txt; do
  [ -e "$list" ] || continue
  while read -r name; do
    [ -n "$name" ] && [ "${name:0:1}" != "#" ] || continue
    if [[ $name == *"{clang}"* ]]; then
      resolve_clang
      name="${name//\{clang\}/$clang_major}"
    fi
    packages+=("$name")
  done < "$list"
done

missing=()
for name in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$name")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
