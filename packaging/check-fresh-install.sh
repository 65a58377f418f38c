#!/usr/bin/env bash
# Installs the built packages on a fresh, minimal Debian (debootstrap into a folder, then
# apt-get inside it) and starts what they installed there: the command line converts, and
# Dotaru runs on an X server from its menu entry with only the libraries the packages pulled in.
# Packages are built for the release they were built on: RELEASE is that one (the running
# system's codename unless told). Needs root and Debian's mirror; takes a few minutes.
#   packaging/check-fresh-install.sh [--release RELEASE] [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../scripts/lib/debian-root.sh
source "$here/scripts/lib/debian-root.sh"
release=""
if [ "${1:-}" = --release ]; then
  release=$2
  shift 2
fi
[ -n "$release" ] || release="$(debian_release)"
build="$(cd "${1:-$here/build}" && pwd)"
# 77: this machine cannot make a fresh Debian (not root, no debootstrap, no mirror), which says
# nothing about the packages.
[ "$(id -u)" -eq 0 ] || { echo "SKIP: run as root (debootstrap, chroot)"; exit 77; }
[ -n "$release" ] || { echo "SKIP: this system names no Debian release (VERSION_CODENAME in /etc/os-release)"; exit 77; }

work="$(mktemp -d /tmp/dotaru-fresh.XXXXXX)"
root="$work/root"
cleanup() {
  debian_root_unmount "$root"
  # Never follow a mount that is still there into the host.
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
step() { echo "== $*"; }

step "packages"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
ls "$work"/out/*.deb

step "a minimal Debian $release in $root"
debian_root_bootstrap "$release" "$root" "$work/debootstrap.log" ||
  { tail -20 "$work/debootstrap.log"; echo "SKIP: debootstrap could not make a fresh Debian $release"; exit 77; }
mount -t proc proc "$root/proc"
mkdir -p "$root/tmp/debs"
cp "$work"/out/*.deb "$root/tmp/debs/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

step "apt-get install ./dotaru_*.deb ./dotaru-deasciify_*.deb"
in_root apt-get update -qq
debs=()
# The desktop application and the command line: the Fcitx5 addon and python3-dotaru would
# bring Fcitx5 and a whole interpreter into the download (check-packages.sh looks at them).
for deb in "$work"/out/dotaru_*.deb "$work"/out/dotaru-deasciify_*.deb; do debs+=("/tmp/debs/$(basename "$deb")"); done
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${debs[@]}" \
  >"$work/install.log" 2>&1 || { tail -30 "$work/install.log"; exit 1; }
grep -E "^(Setting up|Unpacking) dotaru" "$work/install.log" || true

step "the command line"
out="$(printf 'nasilsin omer' | in_root dotaru-deasciify)"
echo "$out"
[ "$out" = "nasılsın ömer" ]

step "every library of dotaru resolved"
if in_root ldd /usr/bin/dotaru | grep "not found"; then exit 1; fi

step "Dotaru from its menu entry on an X server"
# Test tools only, after the check above: the X server and a way to launch the entry.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xdotool libglib2.0-bin \
  >>"$work/install.log" 2>&1
in_root /bin/sh -c '
  # A free display, whatever other X servers run on this machine (their sockets are shared).
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>/tmp/display >/dev/null 2>&1 &
  xvfb=$!
  for i in $(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
  export DISPLAY=":$(cat /tmp/display)" XDG_CONFIG_HOME=/tmp/config
  for i in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  gio launch /usr/share/applications/org.dotaru.Dotaru.desktop
  for i in $(seq 100); do w=$(xdotool search --class Dotaru 2>/dev/null | head -1); [ -n "$w" ] && break; sleep 0.1; done
  status=1
  if [ -n "$w" ]; then
    pid=$(xdotool getwindowpid "$w")
    echo "window $w of class Dotaru, process $pid: $(readlink /proc/$pid/exe)"
    kill "$pid"
    status=0
  else
    echo "no window of class Dotaru"
  fi
  kill $xvfb
  exit $status'
echo "PASS: the packages install on a fresh Debian $release and Dotaru starts from its menu entry"
