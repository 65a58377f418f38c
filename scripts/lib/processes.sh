# Process helpers for the scripts that run a private desktop (desktop.sh sources it). Source
# it; the caller sets `tool` (the name its messages start with), keeps the desktop's processes
# in the array `pids` and defines `fail MESSAGE`.

now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# alive PID: the process exists and has not exited (a zombie has). Builtins only: it is polled.
alive() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# stop PID [SECONDS]: TERM, then KILL if it is still there after 3 s (or SECONDS).
stop() {
  local pid=$1 end
  kill "$pid" 2>/dev/null || return 0
  end=$(($(now_ms) + ${2:-3} * 1000))
  while alive "$pid" && (($(now_ms) < end)); do sleep 0.02; done
  if alive "$pid"; then
    echo "$tool: process $pid ignored TERM, killing it" >&2
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}

# Processor time, in clock ticks, that the processes named have used so far.
ticks() {
  local pid stat fields total=0
  for pid in "$@"; do
    { read -r stat <"/proc/$pid/stat"; } 2>/dev/null || continue
    read -r -a fields <<<"${stat##*) }"
    total=$((total + fields[11] + fields[12]))
  done
  echo "$total"
}

# wait_quiet SECONDS: until the desktop's processes have been idle for 300 ms (a tick at most:
# a blinking caret costs a little).
wait_quiet() {
  local limit=$1 end before after calm=0
  end=$(($(now_ms) + limit * 1000))
  before=$(ticks "${pids[@]}")
  while ((calm < 3)); do
    (($(now_ms) < end)) || fail "the desktop did not settle within $limit s"
    sleep 0.1
    after=$(ticks "${pids[@]}")
    if ((after - before <= 1)); then calm=$((calm + 1)); else calm=0; fi
    before=$after
  done
}
