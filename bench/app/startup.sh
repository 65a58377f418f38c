#!/usr/bin/env bash
# Startup time and memory of Dotaru on a private X desktop: Xvfb, a session bus with the
# accessibility bus on, openbox and trayer as the tray host (as in the end-to-end tests).
#
#   bench/app/startup.sh [-n RUNS] [--dotaru PATH]        (default: 10 runs of build/bin/dotaru)
#
# Each run starts Dotaru with a fresh, empty configuration folder and measures, from the exec:
#   docked     its tray icon is in the tray: the tray host has reparented the icon's window
#              into its own (XEmbed), which it does only once Dotaru has asked to dock;
#   on screen  the tray host's window has been resized by the window manager to make room for
#              the icon, so the icon can be seen (trayer here grows with its icons);
# and, 1 s after docking, Dotaru's resident memory (VmRSS) and proportional set size (PSS:
# shared pages divided among the processes sharing them, so it falls while another Dotaru runs,
# from the end-to-end tests for one). Then Dotaru is stopped and the keyboard mapping it changed
# is put back, so that every run starts from the same desktop.
#
# Both moments are X events reported by one `xev -root -event substructure` for all the runs:
# the icon's window leaving the root window for the tray host's (ReparentNotify) and the tray
# host's frame changing size (ConfigureNotify). A reader that does nothing else stamps each line
# as it arrives, so the figures do not depend on how fast this script looks at them, and nothing
# is started while Dotaru starts: no polling with X clients, which would compete with it for the
# processors. The reparenting is the earliest X-level sign that the icon is in the tray, and it
# cannot be seen before Dotaru has created the icon and asked the tray host to take it.
# The first line printed names the load average, which the figures depend on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

runs=10
dotaru="${DOTARU_BIN:-$root/build/bin/dotaru}"
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    --dotaru) dotaru=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "startup: unknown argument $1" >&2; exit 2 ;;
  esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup: -n takes a positive number" >&2; exit 2; }
[ -x "$dotaru" ] || { echo "startup: no program at $dotaru (run scripts/build.sh)" >&2; exit 1; }
for tool in Xvfb openbox trayer xev xdotool xprop xwininfo xmodmap gdbus dbus-daemon stdbuf; do
  command -v "$tool" >/dev/null || { echo "startup: $tool is missing (run scripts/setup.sh)" >&2; exit 1; }
done

dir="$(mktemp -d /tmp/dotaru-startup.XXXXXX)"
dotaru_pid=""

now_us() { now=${EPOCHREALTIME/[.,]/}; }
tool=startup
# shellcheck source=../../scripts/lib/desktop.sh
source "$root/scripts/lib/desktop.sh"

cleanup() {
  [ -n "$dotaru_pid" ] && stop "$dotaru_pid"
  desktop_stop
  if [ "${keep:-0}" = 1 ]; then echo "startup: the logs are in $dir" >&2; else rm -rf "$dir"; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

exec {error}>&2  # for fail, whose caller may have sent its own output elsewhere
fail() {
  echo "startup: $*" >&$error
  [ -n "${DISPLAY:-}" ] && xwininfo -root -tree >"$dir/windows.txt" 2>&1
  keep=1
  exit 1
}

# --- The event stream -------------------------------------------------------------------------
# xev's lines go to events.log, each stamped with the time it arrived (µs) by a reader that does
# nothing else; the runs read that file.
stamp() {
  local line
  while IFS= read -r line; do printf '%s %s\n' "${EPOCHREALTIME/[.,]/}" "$line"; done
}

nap() { read -r -t "$1" -u "$tick" _ || true; }  # a sleep without starting a process

# next_event UNTIL: the next event, if one comes before UNTIL (µs): sets event (its first two
# lines, which hold what the runs look at, on one line) and event_at (when it arrived). xev
# writes a blank line before each event, the name of the event, then its fields.
pending=""
partial=""
pending_at=0
next_event() {
  local line at
  while :; do
    if ! IFS= read -r -u "$events" line; then
      partial+=$line
      alive "$xev_pid" || fail "the event listener (xev) stopped"
      now_us
      ((now < $1)) || return 1
      nap 0.005
      continue
    fi
    line=$partial$line
    partial=""
    at=${line%% *}
    line=${line#* }
    if [[ "$line" =~ ^[A-Za-z]+\ event, ]]; then
      pending=$line pending_at=$at
    elif [ -n "$pending" ]; then
      event="$pending $line" event_at=$pending_at pending=""
      return 0
    fi
  done
}

drain() {  # drops the events that have come so far
  now_us
  local until=$((now + 50000))
  while next_event "$until"; do :; done
}

parent_of() { xwininfo -children -id "$1" 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'; }
width_of() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Width: \([0-9]*\)/\1/p'; }
pid_of_window() { xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/.* = \([0-9]*\)/\1/p'; }

# --- The desktop ----------------------------------------------------------------------------------
desktop_start --folder "$dir" --window-manager --accessibility --tray
panel=$(printf '0x%x' "$desktop_tray_panel")
# The window manager's frame around the tray: the root window's child that changes size.
frame=$panel
root_window=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
while parent=$(parent_of "$frame") && [ -n "$parent" ] && [ "$parent" != "$root_window" ]; do frame=$parent; done
empty_width=$(width_of "$frame")
echo "tray: panel $panel, frame $frame, $empty_width pixels wide" >"$dir/tray.txt"

mkfifo "$dir/tick"
exec {tick}<>"$dir/tick"
: >"$dir/events.log"
exec {events}<"$dir/events.log"
stdbuf -oL xev -root -event substructure 2>/dev/null > >(stamp >>"$dir/events.log") &
xev_pid=$!
desktop_add xev "$xev_pid"
# Ready once it reports a window of our own making; it may not listen yet when the first is made.
listening() {
  local probe result=1 until
  xev -geometry 1x1+0+0 -name probe >/dev/null 2>&1 &
  probe=$!
  now_us
  until=$((now + 500000))
  while next_event "$until"; do
    [[ "$event" == CreateNotify* ]] && { result=0; break; }
  done
  stop "$probe"
  return "$result"
}
wait_for 10 "the event listener (xev) to report" listening
wait_quiet 10
drain
xmodmap -pke >"$dir/keymap"

# --- The runs -----------------------------------------------------------------------------------
docked=() shown=() rss=() pss=()
echo "Dotaru startup on $DISPLAY, $runs runs, $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%4s %11s %14s %9s %9s\n' run "docked ms" "on screen ms" "RSS MiB" "PSS MiB"
for ((run = 1; run <= runs; run++)); do
  config="$dir/config-$run"
  mkdir -p -m 700 "$config"
  now_us
  start=$now
  XDG_CONFIG_HOME="$config" "$dotaru" >>"$dir/dotaru.log" 2>&1 &
  dotaru_pid=$!
  docked_at=0 shown_at=0 sampled=0 memory_at=0
  limit=$((start + 20000000))
  while ((docked_at == 0 || shown_at == 0 || sampled == 0)); do
    alive "$dotaru_pid" || fail "Dotaru stopped in run $run; the end of its log: $(tail -n 5 "$dir/dotaru.log")"
    now_us
    if ((now >= limit)); then
      ((docked_at)) && fail "run $run: the tray did not grow for the icon within 20 s"
      fail "run $run: no tray icon within 20 s"
    fi
    deadline=$limit
    ((docked_at && !sampled)) && deadline=$memory_at
    if next_event "$deadline"; then
      if ((docked_at == 0)) && [[ "$event" =~ ^ReparentNotify.*\ window\ (0x[0-9a-f]+),\ parent\ (0x[0-9a-f]+) ]]; then
        window=${BASH_REMATCH[1]} parent=${BASH_REMATCH[2]}
        # Checked after the fact: Dotaru's window, now inside the tray host's.
        if [ "$(parent_of "$parent")" = "$panel" ] && [ "$(pid_of_window "$window")" = "$dotaru_pid" ]; then
          docked_at=$event_at
          memory_at=$((docked_at + 1000000))
        fi
      elif ((docked_at && shown_at == 0)) &&
        [[ "$event" =~ ^ConfigureNotify.*\ window\ (0x[0-9a-f]+),\ \(-?[0-9]+,-?[0-9]+\),\ width\ ([0-9]+) ]] &&
        [ "${BASH_REMATCH[1]}" = "$frame" ] && ((BASH_REMATCH[2] > empty_width)); then
        shown_at=$event_at
      fi
    fi
    now_us
    if ((docked_at && !sampled && now >= memory_at)); then
      rss_kb=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$dotaru_pid/status")
      pss_kb=$(sed -n 's/^Pss:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$dotaru_pid/smaps_rollup")
      sampled=1
    fi
  done
  docked+=($(((docked_at - start) / 1000)))
  shown+=($(((shown_at - start) / 1000)))
  rss+=("$rss_kb")
  pss+=("$pss_kb")
  printf '%4d %11d %14d %9.1f %9.1f\n' "$run" "${docked[-1]}" "${shown[-1]}" \
    "$(awk "BEGIN { print $rss_kb / 1024 }")" "$(awk "BEGIN { print $pss_kb / 1024 }")"

  # Back to the desktop of the first run: Dotaru gone, its icon's room given back, and the keys
  # it bound to Turkish letters unbound (stopped by a signal, it leaves them bound).
  stop "$dotaru_pid"
  dotaru_pid=""
  changes=()
  while read -r line; do changes+=(-e "$line"); done < <(xmodmap -pke | diff "$dir/keymap" - | sed -n 's/^< //p')
  ((${#changes[@]} == 0)) || xmodmap "${changes[@]}"
  wait_for 20 "the tray to give back the icon's room" eval '[ "$(width_of "$frame")" = "$empty_width" ]'
  wait_quiet 20
  drain
done

summary() {  # summary NAME SCALE VALUES...: median, min and max (divided by SCALE)
  local name=$1 scale=$2
  shift 2
  printf '%s\n' "$@" | sort -n | awk -v name="$name" -v scale="$scale" '
    { v[NR] = $1 / scale }
    END {
      median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      fmt = scale == 1 ? "%-34s median %6.0f   min %6.0f   max %6.0f\n" : "%-34s median %6.1f   min %6.1f   max %6.1f\n"
      printf fmt, name, median, v[1], v[NR]
    }'
}
echo
summary "exec to icon docked in tray (ms)" 1 "${docked[@]}"
summary "exec to icon on screen (ms)" 1 "${shown[@]}"
summary "VmRSS 1 s after docking (MiB)" 1024 "${rss[@]}"
summary "PSS 1 s after docking (MiB)" 1024 "${pss[@]}"
