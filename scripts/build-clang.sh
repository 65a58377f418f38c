#!/usr/bin/env bash
# Configures and builds everything with clang++ into build-clang/ (or the folder given), so that
# the code keeps building with both compilers Debian ships. Not part of scripts/test.sh: it would
# double the build time. Prints how long it took.
#
#   scripts/build-clang.sh [BUILD_FOLDER [CMAKE_OPTION]...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-clang}"
[ $# -gt 0 ] && shift

command -v clang++ >/dev/null || { echo "no clang++ (scripts/setup.sh installs it)"; exit 1; }
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "configured and built with $(clang++ --version | head -n 1) in ${SECONDS} s"
