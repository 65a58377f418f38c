#!/usr/bin/env bash
# Start-up cost of one instance per session: how long the first Dotaru takes to connect to the
# session bus, and then to claim org.dotaru.Dotaru, on a private session bus, over N runs.
#   bench/app/instance-claim.sh [-n RUNS]     (default 30; needs build/bin/InstanceClaimBench)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs=30
[ "${1:-}" = -n ] && runs=${2:?}
bench="$root/build/bin/InstanceClaimBench"
[ -x "$bench" ] || { echo "instance-claim: no $bench (build the InstanceClaimBench target)" >&2; exit 1; }
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
trap 'kill "$(sed -n 2p <<<"$bus")"' EXIT
times=()
for ((i = 0; i < runs; i++)); do times+=("$("$bench")"); done
echo "claim org.dotaru.Dotaru on a private session bus, $runs runs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
summary() {  # summary NAME COLUMN
  printf '%s\n' "${times[@]}" | awk -v c="$2" '{ print $c }' | sort -n | awk -v name="$1" '{ v[NR] = $1 } END {
    printf "%-40s median %7.2f   min %7.2f   max %7.2f\n", name, v[int((NR + 1) / 2)], v[1], v[NR] }'
}
summary "connect to the session bus (ms)" 1
summary "export + RequestName (ms)" 2
