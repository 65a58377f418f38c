#!/usr/bin/env bash
# dotaru-deasciify's throughput on one core (taskset -c ${CPU:-9}, --jobs 1), with and without
# --check-words, on the word-check corpora (bench/wordcheck/measure.sh makes them):
#   once     the corpora once, as they are (every word new to the check's memory), the time to
#            load the dictionaries taken off
#   16 MB    the corpora repeated to 16 MB (words repeat as in a long text)
#   bench/wordcheck/throughput.sh [CORPUS_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="${1:-$root/build/bench/wordcheck}"
cli="$root/build/bin/dotaru-deasciify"
cpu="${CPU:-9}"
once="$dir/throughput-once.txt"
big="$dir/throughput-16mb.txt"
cat "$dir"/ui-ascii.txt "$dir"/help-ascii.txt "$dir"/legal-ascii.txt > "$once"
: > "$big"
while [ "$(stat -c %s "$big")" -lt $((16 << 20)) ]; do cat "$once" >> "$big"; done

seconds() {  # the best of three runs
  local best=""
  for _ in 1 2 3; do
    local s e
    s=$(date +%s.%N); taskset -c "$cpu" "$cli" --jobs 1 "$@" > /dev/null; e=$(date +%s.%N)
    best=$(echo "$s $e $best" | awk '{t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3}')
  done
  echo "$best"
}
startup=$(seconds --check-words /dev/null)
for file in "$once" "$big"; do
  bytes=$(stat -c %s "$file")
  plain=$(seconds "$file")
  checked=$(seconds --check-words "$file")
  awk -v n="$bytes" -v p="$plain" -v c="$checked" -v s="$startup" -v f="$(basename "$file")" 'BEGIN {
    printf "%-22s %6.2f MB  exact %7.1f MB/s  checked %6.1f MB/s (%.3f s, of which %.3f s loading)\n",
           f, n / 1048576, n / 1048576 / p, n / 1048576 / (c - s), c, s }'
done
