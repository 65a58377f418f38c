# shellcheck shell=bash
# A minimal Debian in a folder (debootstrap), and running programs in it: what the fresh-install
# check and the test lane of another Debian release share. Sourced; needs root.
#
#   debian_release                       the running system's codename (bookworm, trixie, ...)
#   debian_root_bootstrap RELEASE DIR LOG  a minbase root of RELEASE in DIR; fails when the mirror
#                                        cannot be reached (the log says why)
#   debian_root_mount DIR                /proc, /sys, /dev and a fresh /tmp in the root;
#                                        debian_root_unmount DIR takes them (and whatever else was
#                                        mounted below DIR) away again, innermost first
#   in_debian_root DIR COMMAND...        COMMAND in the root with a clean environment
#   debian_root_stop_processes DIR       ends what still runs in the root (a test's leftover
#                                        would keep its mounts busy): TERM, then KILL

debian_mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"

debian_release() {
  # shellcheck source=/dev/null
  (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

debian_root_bootstrap() {
  local release=$1 dir=$2 log=$3
  command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >>"$log" 2>&1 || return 1
  debootstrap --variant=minbase "$release" "$dir" "$debian_mirror" >>"$log" 2>&1 || return 1
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
}

debian_root_mount() {
  local dir=$1
  mount -t proc proc "$dir/proc"
  mount --rbind /sys "$dir/sys"
  mount --make-rslave "$dir/sys"
  mount --rbind /dev "$dir/dev"
  mount --make-rslave "$dir/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$dir/tmp"
}

debian_root_unmount() {
  local dir mount
  dir="$(realpath "$1")"
  # Deepest first; lazily, so that a process still holding one cannot keep the host's /dev in it.
  while read -r mount; do
    umount -l "$mount" 2>/dev/null || true
  done < <(awk -v dir="$dir" '$2 == dir || index($2, dir "/") == 1 { print $2 }' /proc/self/mounts | sort -r)
}

in_debian_root() { _in_debian_root "$@"; }
_in_debian_root() {
  local dir=$1
  shift
  chroot "$dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
}

debian_root_stop_processes() {
  local dir pid left round
  dir="$(realpath "$1")"
  for round in TERM TERM TERM KILL; do
    left=()
    for pid in /proc/[0-9]*; do
      [ "$(readlink "$pid/root" 2>/dev/null)" = "$dir" ] && left+=("${pid#/proc/}")
    done
    [ ${#left[@]} -gt 0 ] || return 0
    echo "processes left in $dir: ${left[*]}" >&2
    kill -"$round" "${left[@]}" 2>/dev/null || true
    sleep 1
  done
}
