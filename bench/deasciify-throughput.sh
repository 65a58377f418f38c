#!/usr/bin/env bash
# Whole-process throughput of dotaru-deasciify on the benchmark corpus: on one core (--jobs 1,
# pinned to the first processor, then to the last: on a virtual machine one may be slowed by its
# host while the other is not) and on every core (--jobs N). Prints the mean and best of RUNS runs
# (default 10) in MB/s, with the load average and the time, so that figures from different hours
# can be told apart.
#   bench/deasciify-throughput.sh [OTHER_PROGRAM]
# Given another build of dotaru-deasciify, runs both in turn, run for run: this machine's speed
# changes from one hour to the next, so only figures taken together compare.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build/bench"
runs="${RUNS:-10}"
"$root/bench/make-corpus.sh" "$dir" >/dev/null
corpus="$dir/corpus-ascii.txt"
size=$(stat -c %s "$corpus")
cores=$(nproc)
programs=("$root/build/bin/dotaru-deasciify")
[ $# -gt 0 ] && programs+=("$1")

micros() {
  local s e
  s=$(date +%s%N)
  "$@" "$corpus" >/dev/null || { echo "failed: $*" >&2; return 1; }
  e=$(date +%s%N)
  echo $(( (e - s) / 1000 ))
}
one_core() { micros taskset -c "$processor" "$1" --jobs 1; }
all_cores() { micros "$1" --jobs "$cores"; }

report() {  # label, how to time one run of a program
  local label="$1" timed="$2" p
  declare -A times
  for _ in $(seq "$runs"); do
    for p in "${programs[@]}"; do times[$p]+=" $("$timed" "$p")"; done
  done
  for p in "${programs[@]}"; do
    tr ' ' '\n' <<< "${times[$p]}" | sed '/^$/d' | sort -n | awk -v b="$size" -v l="$label" -v p="$p" '
      { t[NR] = $1; sum += $1 }
      END { printf "%-24s %6.1f MB/s mean, %6.1f MB/s best of %d   %s\n", l, b * NR / sum, b / t[1], NR, p }'
  done
}

echo "corpus $(awk -v b="$size" 'BEGIN { printf "%.1f", b / 1e6 }') MB, $cores processors, load average $(cut -d' ' -f1-3 /proc/loadavg), $(date -u +%H:%M) UTC"
for processor in $(printf '%s\n' 0 $((cores - 1)) | uniq); do report "processor $processor, --jobs 1" one_core; done
report "$cores cores, --jobs $cores" all_cores
