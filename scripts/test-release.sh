#!/usr/bin/env bash
# Builds Dotaru and runs its desktop-facing suites on another Debian release, in a root of that
# release made with debootstrap: GNOME Shell with IBus, X11 with IBus, sway and KWin with Fcitx5,
# the Shell extension, and the packages built there installed on a fresh copy of the release.
#
#   scripts/test-release.sh [RELEASE]     default: trixie (Debian 13)
#   scripts/test-release.sh RELEASE --shell [COMMAND...]
#       COMMAND (default: a shell) in the same root, the tree at /dotaru/source and the build
#       folder at /dotaru/build, instead of building and running the suites
#
# The root is kept between runs in $DOTARU_CACHE/RELEASE (default /var/cache/dotaru): made once
# with debootstrap and scripts/setup.sh, brought up to date by setup.sh when the package lists
# change, and used through an overlay, so that a run leaves nothing in it. The build folder and
# the compiler cache are kept beside it. Exits 77 (skipped) when this machine cannot make the
# root: not root, or no Debian mirror.
set -euo pipefail
# Read whole before it runs: the tree may change while a run goes on.
{
source_tree="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
release="${1:-trixie}"
[ $# -gt 0 ] && shift
shell=()
if [ "${1:-}" = --shell ]; then
  shift
  shell=("$@")
  [ ${#shell[@]} -gt 0 ] || shell=(bash)
fi
cache="${DOTARU_CACHE:-/var/cache/dotaru}/$release"
# The suites that meet the desktop, and what a user of the release installs.
suites="${DOTARU_RELEASE_SUITES:-^(dotaru_im_gnome_tests|dotaru_im_x11_tests|dotaru_im_fcitx5_sway_tests|dotaru_im_fcitx5_kwin_tests|dotaru_gnome_shell_tests|dotaru_packages|dotaru_fresh_install|dotaru_python_pip_tests)\$}"
targets="${DOTARU_RELEASE_TARGETS:-dotaru dotaru-deasciify dotaru-ibus-engine dotaru-fcitx5 dotaru_python DotaruCoreBundle DotaruIcons dotaru_im_gnome_tests dotaru_im_x11_tests dotaru_im_fcitx5_sway_tests dotaru_im_fcitx5_kwin_tests dotaru_gnome_shell_tests}"
# shellcheck source=lib/debian-root.sh
source "$source_tree/scripts/lib/debian-root.sh"

skip() {
  echo "SKIP: Debian $release lane: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "run as root (debootstrap, chroot, mounts)"
step() { echo "== [$release $((SECONDS / 60))m$((SECONDS % 60))s] $*"; }

base="$cache/root"
mkdir -p "$cache"
# One run at a time on a cached root.
exec 9>"$cache/lock"
flock 9
in_debian_root() { _in_debian_root "$@" 9>&-; }

# Where the tree is seen from inside, whatever its path outside: the build folder stays valid.
inside_source=/dotaru/source
inside_build=/dotaru/build
work="$(mktemp -d /tmp/dotaru-release.XXXXXX)"
cleanup() {
  debian_root_stop_processes "$work/root"
  debian_root_unmount "$work/root"
  [ ! -d "$base.new" ] || debian_root_unmount "$base.new"
  debian_root_unmount "$base"
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ ! -e "$base/.dotaru-root" ]; then
  step "a minimal Debian $release in $base (debootstrap)"
  rm -rf --one-file-system "$base.new"
  debian_root_bootstrap "$release" "$base.new" "$work/debootstrap.log" ||
    { tail -n 20 "$work/debootstrap.log"; rm -rf --one-file-system "$base.new"; skip "debootstrap could not make a root (no mirror?)"; }
  # ccache: a fresh clone of the tree rebuilds from the cache.
  in_debian_root "$base.new" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    ccache >"$work/ccache.log" 2>&1 || { tail -n 20 "$work/ccache.log"; exit 1; }
  touch "$base.new/.dotaru-root"
  rm -rf --one-file-system "$base"
  mv "$base.new" "$base"
fi

# What setup.sh installs: run again inside the root whenever a list or setup.sh changes.
# The lists of packages.d/release are the lane's own (packages a machine of this release does not
# need for the other suites, and that take minutes to install): setup.sh reads them there too.
stamp="$(cat "$source_tree/scripts/setup.sh" "$source_tree"/scripts/packages.d/*.txt \
  "$source_tree"/scripts/packages.d/release/*.txt | sha256sum | cut -d' ' -f1)"
if [ "$(cat "$base/.dotaru-packages" 2>/dev/null)" != "$stamp" ]; then
  step "the packages of scripts/setup.sh in the root"
  cp /etc/resolv.conf "$base/etc/resolv.conf"
  mkdir -p "$base/dotaru/scripts"
  cp -r "$source_tree/scripts/setup.sh" "$source_tree/scripts/packages.d" "$base/dotaru/scripts/"
  cp "$source_tree"/scripts/packages.d/release/*.txt "$base/dotaru/scripts/packages.d/"
  debian_root_mount "$base"
  if ! in_debian_root "$base" /dotaru/scripts/setup.sh >"$work/setup.log" 2>&1; then
    tail -n 30 "$work/setup.log"
    # No mirror says nothing about the tree; a package the release lacks does.
    grep -qE "Temporary failure resolving|Could not resolve|Failed to fetch|Unable to connect" "$work/setup.log" &&
      skip "the packages could not be downloaded (no mirror?)"
    exit 1
  fi
  in_debian_root "$base" apt-get clean
  debian_root_unmount "$base"
  rm -rf "$base/dotaru/scripts"
  echo "$stamp" >"$base/.dotaru-packages"
fi

step "an overlay of the root for this run"
mkdir -p "$work/upper" "$work/overlay-work" "$work/root" "$cache/build" "$cache/ccache"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/overlay-work" "$work/root"
root="$work/root"
debian_root_mount "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root$inside_source" "$root$inside_build" "$root/dotaru/ccache"
mount --bind "$source_tree" "$root$inside_source"
mount -o remount,bind,ro "$root$inside_source"
mount --bind "$cache/build" "$root$inside_build"
mount --bind "$cache/ccache" "$root/dotaru/ccache"

in_root() { in_debian_root "$root" env CCACHE_DIR=/dotaru/ccache "$@"; }
if [ ${#shell[@]} -gt 0 ]; then
  status=0
  in_root TERM="${TERM:-dumb}" "${shell[@]}" || status=$?
  exit "$status"
fi

step "build ($(in_debian_root "$root" sh -c 'g++ --version | head -n1'))"
# What the suites run and what the packages hold, nothing more: the other suites ran on this
# machine's release, and packaging then builds no more than that (no "all" before installing).
in_root cmake -S "$inside_source" -B "$inside_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache -DDOTARU_BUILD_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$work/cmake.log" || { cat "$work/cmake.log"; exit 1; }
if ! in_root cmake --build "$inside_build" -j "$(nproc)" --target $targets >"$work/build.log" 2>&1; then
  tail -n 80 "$work/build.log"
  exit 1
fi
grep -E "warning:" "$work/build.log" | sort -u || true

step "the desktop suites"
in_root sh -c "cd '$inside_build' && ctest --output-on-failure --timeout 900 -R '$suites'"
step "done"
exit
}
