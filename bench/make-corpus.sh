#!/usr/bin/env bash
# Builds the benchmark corpus: Turkish prose from Debian's Turkish manual pages (manpages-tr),
# rendered to plain text, then asciified with dotaru-deasciify. Writes, into the folder given
# (default build/bench):
#   corpus-turkish.txt  the Turkish original, about 16 MB
#   corpus-ascii.txt    the same text asciified: the input of the benchmarks
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build/bench}"
cli="$root/build/bin/dotaru-deasciify"
mkdir -p "$out"
[ -s "$out/corpus-ascii.txt" ] && exit 0

need=()
dpkg-query -W -f='${Status}' manpages-tr 2>/dev/null | grep -q "install ok installed" || need+=(manpages-tr)
command -v groff >/dev/null || need+=(groff-base)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

pages="$out/pages-turkish.txt"
: > "$pages"
for page in /usr/share/man/tr/man*/*; do
  zcat -f "$page" | groff -k -Tutf8 -man -P -cbou 2>/dev/null >> "$pages" || true
done
# Squeeze the layout blanks of the manual pages into ordinary prose spacing.
sed -E "s/^ +//; s/ {2,}/ /g; s/[’‘´]/'/g; s/[“”]/\"/g; s/[‐–―]/-/g; s/©/(c)/g; s/[•○]/*/g; s/\xE2\x81\xA0//g" \
  "$pages" | cat -s > "$pages.prose"
: > "$out/corpus-turkish.txt"
while [ "$(stat -c %s "$out/corpus-turkish.txt")" -lt $((16 << 20)) ]; do
  cat "$pages.prose" >> "$out/corpus-turkish.txt"
done
"$cli" --asciify "$out/corpus-turkish.txt" > "$out/corpus-ascii.txt"
rm -f "$pages" "$pages.prose"
ls -l "$out"/corpus-*.txt
