#!/usr/bin/env bash
# Deasciifying speed side by side: dotaru-deasciify against the npm package turkish-deasciifier
# (a JavaScript port of the same algorithm) on the same slice of the corpus, in the same run, and
# their ratio; then dotaru-deasciify on the whole corpus. Also reports how many words of the
# asciified corpus come back exactly as the Turkish original.
# Needs node and npm; builds the corpus with make-corpus.sh when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build/bench"
cli="$root/build/bin/dotaru-deasciify"
"$root/bench/make-corpus.sh" "$dir" >/dev/null

if [ ! -d "$dir/npm/node_modules/turkish-deasciifier" ]; then
  mkdir -p "$dir/npm"
  npm install --silent --no-audit --no-fund --prefix "$dir/npm" turkish-deasciifier@1.0.0 >/dev/null
fi

# The JavaScript port rebuilds its string for every changed letter, so it is given the corpus
# line by line (its speed on whole texts falls with their length), and a 512 KB slice of it.
head -c $((512 << 10)) "$dir/corpus-ascii.txt" > "$dir/corpus-slice.txt"
npm_mbs=$(node -e '
  const fs = require("fs");
  const Deasciifier = require(process.argv[1]);
  const lines = fs.readFileSync(process.argv[2], "utf8").split("\n");
  const d = new Deasciifier();
  let bytes = 0;
  const start = process.hrtime.bigint();
  for (const line of lines) { d.deasciify(line); bytes += Buffer.byteLength(line) + 1; }
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  console.log((bytes / seconds / 1e6).toFixed(4));
' "$dir/npm/node_modules/turkish-deasciifier" "$dir/corpus-slice.txt")
slice=$(stat -c %s "$dir/corpus-slice.txt")
echo "npm turkish-deasciifier: $npm_mbs MB/s ($((slice >> 10)) KB slice, line by line)"

seconds() { local s e; s=$(date +%s%N); "$@" >/dev/null; e=$(date +%s%N); echo "$(( (e - s) / 1000 ))"; }
# Microseconds of the best of three runs of the program on a file.
best_of_3() {
  local best=0 us
  for _ in 1 2 3; do
    us=$(seconds "$cli" "$1")
    if [ "$best" -eq 0 ] || [ "$us" -lt "$best" ]; then best=$us; fi
  done
  echo "$best"
}
slice_us=$(best_of_3 "$dir/corpus-slice.txt")
awk -v b="$slice" -v us="$slice_us" -v npm="$npm_mbs" 'BEGIN {
  printf "dotaru-deasciify:        %.2f MB/s (the same slice, best of 3, process start included)\n", b / us
  printf "ratio:                   %.0f times the npm port on the same slice\n", (b / us) / npm
}'
best=$(best_of_3 "$dir/corpus-ascii.txt")
size=$(stat -c %s "$dir/corpus-ascii.txt")
awk -v b="$size" -v us="$best" 'BEGIN { printf "dotaru-deasciify:        %.2f MB/s (%.1f MB, whole file, best of 3, process start included)\n", b / us, b / 1e6 }'

"$cli" "$dir/corpus-slice.txt" > "$dir/corpus-slice-dotaru.txt"

/usr/bin/env python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
ascii_slice = open(f"{d}/corpus-slice.txt", encoding="utf-8", errors="replace").read()
ours = open(f"{d}/corpus-slice-dotaru.txt", encoding="utf-8", errors="replace").read().split()
turkish = open(f"{d}/corpus-turkish.txt", encoding="utf-8", errors="replace").read()[: len(ascii_slice)].split()
n = min(len(ours), len(turkish)) - 1
same = sum(1 for a, b in zip(ours[:n], turkish[:n]) if a == b)
print(f"words restored exactly:  {100.0 * same / n:.2f}% of {n}")
PY
