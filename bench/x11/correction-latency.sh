#!/usr/bin/env bash
# Dotaru's own time for a correction on a real X server, idle and on a loaded machine: runs
# build/bin/CorrectionLatencyBench (its own private desktop, mousepad, xdotool typing prose) once
# as the machine is, then again with busy processes started here, one per processor, stopped at
# the end.
#
#   bench/x11/correction-latency.sh [-n WORDS] [--delay MS] [--busy N] [--raw] [--bench PATH]
#
# defaults: 300 words, xdotool's --delay 40 (about 20 ms a key), N = the number of processors;
# --raw prints every time too, in the order taken.
# Each phase prints, in µs, median, p90, p99, max and count of
#   finishing key to flush   from the finishing key's record read off the RECORD socket to the
#                            return of the injector's post (the last injected event flushed);
#   every key handled        from each of the user's keys read to the end of its handling;
# and how many words of the editor's text differ from what the typing engine's outcomes
# prescribe (with the first difference), which says whether the corrections went right.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

words=300
delay=40
busy=$(nproc)
bench="$root/build/bin/CorrectionLatencyBench"
raw=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) words=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    --delay) delay=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    --busy) busy=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    --raw) raw=(--raw); shift ;;
    --bench) bench=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "correction-latency: unknown argument $1" >&2; exit 2 ;;
  esac
done
for number in "$words" "$delay" "$busy"; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "correction-latency: $number is not a number" >&2; exit 2; }
done
[ -x "$bench" ] || { echo "correction-latency: no program at $bench (run scripts/build.sh)" >&2; exit 1; }

tool=correction-latency
fail() { echo "$tool: $*" >&2; exit 1; }
# shellcheck source=scripts/lib/processes.sh
source "$root/scripts/lib/processes.sh"

busy_pids=()
stop_load() {
  for pid in "${busy_pids[@]}"; do stop "$pid"; done
  busy_pids=()
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

echo "Correction latency on $(nproc) processors, $words words, xdotool --delay $delay (µs)"
echo "idle: load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$bench" --words "$words" --delay "$delay" --label idle "${raw[@]}"

for ((i = 0; i < busy; i++)); do
  bash -c 'while :; do :; done' &
  busy_pids+=($!)
done
sleep 1  # the busy processes spin up
echo "loaded: $busy busy processes"
"$bench" --words "$words" --delay "$delay" --label loaded "${raw[@]}"
echo "loaded: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
stop_load
