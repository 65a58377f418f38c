#!/usr/bin/env bash
# How much the word check (dotaru-deasciify --check-words) mends the exact deasciifier, on
# correctly spelled Turkish of three kinds, none of it a source of the word-frequency list:
#   ui     the Turkish message catalogues of GNOME and other applications
#   help   GNOME's Turkish help pages (the desktop guide, the administrator's guide, the help of
#          a few applications)
#   legal  the Turkish GNU licences shipped with GNOME's help
# Each text is folded to ASCII (--asciify), restored by the engine with and without the check,
# and scored word by word against the original (score.py).
#   bench/wordcheck/measure.sh [--held-out] [OUTPUT_DIR]
# --held-out measures on manpages-tr, libreoffice-help-tr, firefox-esr-l10n-tr and
# thunderbird-l10n-tr instead: an independent check only, never a text to tune on.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
heldOut=0
if [ "${1:-}" = "--held-out" ]; then heldOut=1; shift; fi
out="${1:-$root/build/bench/wordcheck}"
cli="$root/build/bin/dotaru-deasciify"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# Unpacks the packages into $work/<kind> (downloaded, not installed).
unpack() {
  local kind="$1"; shift
  mkdir -p "$work/$kind.debs" "$work/$kind"
  chmod 755 "$work/$kind.debs"
  (cd "$work/$kind.debs" && apt-get download -qq "$@" 2>/dev/null)
  for deb in "$work/$kind.debs"/*.deb; do dpkg-deb -x "$deb" "$work/$kind"; done
}

if [ "$heldOut" = 0 ]; then
  kinds=(ui help legal)
  unpack ui baobab eog file-roller gnome-calculator gnome-clocks gnome-contacts gnome-font-viewer gnome-logs \
    gnome-mines gnome-sudoku gnome-characters gnome-weather quadrapassel simple-scan evolution-data-server-common \
    gnome-shell-common mutter-common ibus-data zenity-common mousepad shared-mime-info git
  find "$work/ui" -path '*/locale/tr/LC_MESSAGES/*.mo' | sort | xargs python3 "$here/extract.py" mo > "$out/ui-turkish.txt"
  unpack help gnome-user-docs eog simple-scan baobab file-roller gnome-clocks gnome-logs
  find "$work/help/usr/share/help/tr" -name '*.page' | sort | xargs python3 "$here/extract.py" xml > "$out/help-turkish.txt"
  unpack legal gnome-desktop3-data
  find "$work/legal/usr/share/help/tr" -name '*.docbook' | sort |
    xargs python3 "$here/extract.py" xml > "$out/legal-turkish.txt"
else
  kinds=(man office-help firefox thunderbird)
  command -v groff >/dev/null || { echo "groff is needed (groff-base)" >&2; exit 1; }
  unpack man manpages-tr
  for page in "$work/man/usr/share/man/tr"/man*/*; do
    zcat -f "$page" | groff -k -Tutf8 -man -P -cbou 2>/dev/null || true
  done | sed -E 's/^ +//; s/ {2,}/ /g' | awk 'length > 1 && !seen[$0]++' > "$out/man-turkish.txt"
  unpack office libreoffice-help-tr
  find "$work/office" -name '*.html' -o -name '*.xhp' | sort | xargs python3 "$here/extract.py" xml \
    > "$out/office-help-turkish.txt"
  for app in firefox thunderbird; do
    if [ "$app" = firefox ]; then unpack $app firefox-esr-l10n-tr; else unpack $app thunderbird-l10n-tr; fi
    mkdir -p "$work/$app.strings"
    find "$work/$app" -name '*.xpi' -exec unzip -qo -d "$work/$app.strings" {} \;
    find "$work/$app.strings" "$work/$app" \( -name '*.ftl' -o -name '*.properties' -o -name '*.dtd' \) -print |
      sort | xargs python3 "$here/extract.py" strings > "$out/$app-turkish.txt"
  done
fi

for kind in "${kinds[@]}"; do
  "$cli" --asciify "$out/$kind-turkish.txt" > "$out/$kind-ascii.txt"
  "$cli" "$out/$kind-ascii.txt" > "$out/$kind-exact.txt"
  "$cli" --check-words "$out/$kind-ascii.txt" > "$out/$kind-checked.txt"
  python3 "$here/score.py" "$kind" "$out/$kind-turkish.txt" "$out/$kind-exact.txt" "$out/$kind-checked.txt"
done
