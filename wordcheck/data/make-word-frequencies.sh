#!/usr/bin/env bash
# Makes turkish-word-frequencies.tsv: how often each Turkish word occurs in the Turkish message
# catalogues (the translated interface texts) of the Debian packages listed below, all under the
# GPL or the LGPL (see LICENSE.txt beside this script). Downloads the packages with apt-get
# download (nothing is installed) and reads their tr .mo files.
#   wordcheck/data/make-word-frequencies.sh [OUTPUT]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/turkish-word-frequencies.tsv}"
# Binary packages that carry tr message catalogues; the licence of each is in LICENSE.txt.
packages=(
  apt libapt-pkg6.0 dpkg packagekit appstream bash coreutils diffutils grep sed tar make man-db
  gnupg-l10n libglib2.0-data libgtk-3-common libgtk-4-common libgdk-pixbuf2.0-common at-spi2-common
  gsettings-desktop-schemas libadwaita-1-0 libnma-common systemd python-apt-common
  software-properties-common obconf openbox pulseaudio network-manager-gnome gnome-control-center-data
  gnome-software-common gnome-disk-utility gnome-maps gnome-system-monitor nautilus-data aisleriot
  gimp-data inkscape evolution-common vlc-l10n gramps gnucash-common pidgin-data gparted geany-common
  hexchat-common claws-mail-i18n synaptic thunar-data xfce4-panel brasero-common transmission-common
)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # apt's sandbox user writes the downloads
(cd "$work" && apt-get download -qq "${packages[@]}" 2>/dev/null)
for deb in "$work"/*.deb; do dpkg-deb -x "$deb" "$work/root"; done
find "$work/root" -path '*/locale/tr/LC_MESSAGES/*.mo' | sort > "$work/catalogues"
python3 "$here/count-words.py" --mo "$work/catalogues" --min-count 2 > "$out"
echo "$(wc -l < "$out") words from $(wc -l < "$work/catalogues") catalogues in $out" >&2
