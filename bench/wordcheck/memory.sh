#!/usr/bin/env bash
# The memory the word check (hunspell-tr, hunspell-en-us and the word-frequency list) adds to
# each of Dotaru's processes: each is started twice on a private X desktop (scripts/lib/desktop.sh:
# Xvfb, a session bus with the accessibility bus on, openbox, trayer, HOME and the XDG folders in
# a temporary folder), with a fresh configuration folder whose settings.json has
# "dotaru.checkWords" false, then true, and measured once it has settled:
#   tray          BUILD/bin/dotaru, which loads on a thread of its own once it has started;
#   IBus engine   dotaru-ibus-engine under ibus-daemon (no panel, emoji or config, its
#                 components in the system's folder and the session's), installed into a prefix
#                 with `cmake --install BUILD --component app` and chosen with `ibus engine`;
#                 it loads in its first settings read, before it takes its name on the bus;
#   Fcitx5 addon  fcitx5 with the keyboard, xcb, dbus, dbusfrontend, xim and dotaru addons, the
#                 addon installed into the prefix (FCITX_ADDON_DIRS, XDG_DATA_DIRS), Dotaru the
#                 only input method of the profile; it loads in the addon's first settings read;
#   deasciify     BUILD/bin/dotaru-deasciify on one line of text, without and with --check-words.
# Settled: the process answers on the session bus (org.dotaru.Dotaru for the tray,
# org.dotaru.InputMethod for the input methods), then for 1 s its VmRSS has grown by at most
# 64 kB and it has used at most 20 ms of processor time ("settled s": from answering to settled,
# off / on). Figures from /proc/PID/status: VmRSS then, and VmHWM, the most it has held; for
# dotaru-deasciify, which exits, its maximum resident set from /usr/bin/time -f %M. MiB (1024 kB).
# When the check is on but cannot load, the process's own complaint follows its line. A process
# that cannot be measured gets a line saying why, and the others are measured still; the logs are
# then kept. Everything started here is stopped at the end.
#
#   bench/wordcheck/memory.sh [BUILD_DIR]        (default: build/ of this checkout)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

case "${1:-}" in
  -h | --help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
esac
[ $# -le 1 ] || { echo "memory: one argument at most, the build folder" >&2; exit 2; }
build="${1:-$root/build}"
[ -d "$build" ] || { echo "memory: no build folder $build (run scripts/build.sh)" >&2; exit 1; }
build="$(cd "$build" && pwd)"
for tool in Xvfb openbox trayer xdotool xmodmap gdbus dbus-daemon cmake; do
  command -v "$tool" >/dev/null || { echo "memory: $tool is missing (run scripts/setup.sh)" >&2; exit 1; }
done

tool=memory
fail() {
  echo "$tool: $*" >&2
  keep=1
  exit 1
}
dir="$(mktemp -d /tmp/dotaru-memory.XXXXXX)"
# shellcheck source=../../scripts/lib/desktop.sh
source "$root/scripts/lib/desktop.sh"

# The processes of the run under way, stopped by stop_run (engines before their daemon).
run_pids=()
stop_run() {
  local i
  for ((i = ${#run_pids[@]} - 1; i >= 0; i--)); do stop "${run_pids[i]}"; done
  run_pids=()
}
cleanup() {
  stop_run
  desktop_stop
  if [ "${keep:-0}" = 1 ]; then echo "memory: the logs are in $dir/logs" >&2; else rm -rf "$dir"; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# --- Measuring ----------------------------------------------------------------------------------
# A measurement that goes wrong sets `why` and returns 1; the script goes on with the next process.
why=""

# memory_of PID: sets rss_kb and hwm_kb from /proc/PID/status. Read in one piece: `read`, line
# by line, goes back and forth in the file, which the kernel writes anew on each read, so lines
# shift while the process's memory changes.
memory_of() {
  local status
  { status=$(<"/proc/$1/status"); } 2>/dev/null || return 1
  [[ "$status" =~ VmRSS:[[:space:]]*([0-9]+) ]] || return 1
  rss_kb=${BASH_REMATCH[1]}
  [[ "$status" =~ VmHWM:[[:space:]]*([0-9]+) ]] || return 1
  hwm_kb=${BASH_REMATCH[1]}
}

# ended PID: sets `ended` to how a process of this script's ended (of another's, only that it
# did). In this shell: only it can collect its own processes.
ended() {
  local status=0
  wait "$1" 2>/dev/null || status=$?
  if ((status == 127)); then ended="it ended"
  elif ((status > 128)); then ended="it was ended by signal $(kill -l $((status - 128)))"
  else ended="it exited with status $status"; fi
}

# settle PID: waits until the process has settled (see the top), at most 60 s; sets rss_kb,
# hwm_kb and settled_s (seconds from the call).
settle() {
  local pid=$1 start end n
  local -a rss=() cpu=()
  start=$(now_ms)
  end=$((start + 60000))
  while :; do
    if ! memory_of "$pid"; then  # gone, or going: its memory is let go before it ends
      why="no memory figures in /proc/$pid/status"
      for _ in 1 2 3 4 5 6 7 8 9 10; do alive "$pid" && sleep 0.1; done
      alive "$pid" || { ended "$pid"; why="$ended before its memory settled"; }
      return 1
    fi
    rss+=("$rss_kb")
    cpu+=("$(ticks "$pid")")
    n=${#rss[@]}
    if ((n > 10 && rss[n - 1] - rss[n - 11] <= 64 && cpu[n - 1] - cpu[n - 11] <= 2)); then
      settled_s=$(awk -v ms=$(($(now_ms) - start)) 'BEGIN { printf "%.1f", ms / 1000 }')
      return 0
    fi
    (($(now_ms) < end)) || { why="its memory had not settled after 60 s (VmRSS $rss_kb kB)"; return 1; }
    sleep 0.1
  done
}

# await SECONDS WHAT PID COMMAND...: runs COMMAND every 20 ms until it succeeds, while PID lives.
await() {
  local limit=$1 what=$2 pid=$3 end
  shift 3
  end=$(($(now_ms) + limit * 1000))
  until "$@" >/dev/null 2>&1; do
    if ! alive "$pid"; then
      ended "$pid"
      why="$ended before $what"
      return 1
    fi
    (($(now_ms) < end)) || { why="$what: not within $limit s"; return 1; }
    sleep 0.02
  done
}

answers() {  # answers NAME: something owns NAME on the session bus
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" | grep -q true
}
input_method_answers() {
  gdbus call --session --dest org.dotaru.InputMethod --object-path /org/dotaru/InputMethod \
    --method org.dotaru.InputMethod.HasFocus
}

# fresh_config NAME off|on: a configuration folder of its own for one run, the settings file as
# Dotaru writes it (JsonFileStore: the folder the user's only, the file too, two-space JSON).
fresh_config() {
  local config="$dir/config-$1-$2" value=false
  [ "$2" = on ] && value=true
  mkdir -p "$config/dotaru"
  chmod 700 "$config" "$config/dotaru"
  (umask 077 && printf '{\n  "%s": %s\n}\n' dotaru.checkWords "$value" >"$config/dotaru/settings.json")
  export XDG_CONFIG_HOME="$config"
  log="$desktop_dir/logs/$1-$2.log"
}

# The word check's own complaint when it cannot load, from the process's log.
complaint() {
  grep -h -o -i -m1 'the word check.*' "$@" 2>/dev/null || true
}

# --- The processes ------------------------------------------------------------------------------
measure_tray() {  # measure_tray off|on
  local pid
  fresh_config tray "$1"
  "$build/bin/dotaru" >"$log" 2>&1 &
  pid=$!
  run_pids+=("$pid")
  await 20 "it took org.dotaru.Dotaru on the session bus" "$pid" answers org.dotaru.Dotaru || return 1
  settle "$pid" || return 1
  warning=$(complaint "$log")
  stop_run
  # Stopped by a signal, it leaves the keys it bound to Turkish letters bound: unbound here, so
  # that the next run starts from the same keyboard.
  local changes=() line
  while read -r line; do changes+=(-e "$line"); done < <(xmodmap -pke | diff "$dir/keymap" - | sed -n 's/^< //p')
  ((${#changes[@]} == 0)) || xmodmap "${changes[@]}"
}

ibus_answers() { ibus list-engine; }
ibus_chose_dotaru() { [ "$(ibus engine 2>/dev/null)" = dotaru ]; }

measure_ibus() {  # measure_ibus off|on
  local daemon child engine=""
  fresh_config ibus "$1"
  # Verbose: only then does the daemon keep its engines' output, where the word check complains.
  IBUS_COMPONENT_PATH="/usr/share/ibus/component:$dir/ibus-components" \
    ibus-daemon --xim --panel=disable --emoji-extension=disable --config=disable --cache=none --verbose \
    >"$log" 2>&1 &
  daemon=$!
  run_pids+=("$daemon")
  await 20 "ibus-daemon answered" "$daemon" ibus_answers || return 1
  ibus engine dotaru >/dev/null 2>&1 || true
  await 10 "IBus chose the engine dotaru" "$daemon" ibus_chose_dotaru || return 1
  for child in $(pgrep -P "$daemon" || true); do
    [ "$(basename "$(readlink "/proc/$child/exe" 2>/dev/null)")" = dotaru-ibus-engine ] && engine=$child
  done
  [ -n "$engine" ] || { why="ibus-daemon started no dotaru-ibus-engine"; return 1; }
  run_pids+=("$engine")
  await 20 "it took org.dotaru.InputMethod on the session bus" "$engine" input_method_answers || return 1
  settle "$engine" || return 1
  warning=$(complaint "$log")
  stop_run
}

measure_fcitx5() {  # measure_fcitx5 off|on
  local pid
  fresh_config fcitx5 "$1"
  mkdir -p "$XDG_CONFIG_HOME/fcitx5"
  cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=dotaru

[Groups/0/Items/0]
Name=dotaru
Layout=

[GroupOrder]
0=Default
EOF
  FCITX_ADDON_DIRS="$fcitx5_addons:$fcitx5_system_addons" \
    XDG_DATA_DIRS="$dir/prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" \
    fcitx5 --disable=all --enable=keyboard,xcb,dbus,dbusfrontend,xim,dotaru >"$log" 2>&1 &
  pid=$!
  run_pids+=("$pid")
  await 20 "its Dotaru addon took org.dotaru.InputMethod on the session bus" "$pid" input_method_answers || return 1
  settle "$pid" || return 1
  warning=$(complaint "$log")
  stop_run
}

# --- The table ----------------------------------------------------------------------------------
mib() { if [ "$1" = - ]; then echo -; else awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; fi; }
difference() { if [ "$1" = - ]; then echo -; else echo $(($2 - $1)); fi; }
row() {  # row NAME RSS_OFF RSS_ON HWM_OFF HWM_ON [SETTLED], in kB; "-" for a figure there is not
  printf '%-30s %8s %8s %8s   %8s %8s %8s   %s\n' "$1" "$(mib "$2")" "$(mib "$3")" "$(mib "$(difference "$2" "$3")")" \
    "$(mib "$4")" "$(mib "$5")" "$(mib "$(difference "$4" "$5")")" "${6:-}"
}

# measure NAME FUNCTION: both runs of one process, and its line.
measure() {
  local name=$1 function=$2 rss_off hwm_off settled_off warning=""
  why=""
  if "$function" off; then
    rss_off=$rss_kb hwm_off=$hwm_kb settled_off=$settled_s
    if "$function" on; then
      row "$name" "$rss_off" "$rss_kb" "$hwm_off" "$hwm_kb" "$settled_off / $settled_s"
      [ -z "$warning" ] || echo "    with the check on it said: $warning"
      return 0
    fi
  fi
  stop_run
  keep=1
  echo "$name: not measured: $why (logs in $desktop_dir/logs)"
}

echo "Memory the word check adds, $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg); MiB"
printf '%-30s %8s %8s %8s   %8s %8s %8s   %s\n' process "VmRSS off" on added "VmHWM off" on added "settled s"

cli="$build/bin/dotaru-deasciify"
if [ ! -x /usr/bin/time ]; then
  echo "dotaru-deasciify: not measured: /usr/bin/time is missing (apt-get install time)"
elif [ -x "$cli" ]; then
  cli_peak() {
    printf 'nasilsin omer, bugun hava cok guzel\n' |
      /usr/bin/time -o "$dir/time" -f %M "$cli" "$@" >/dev/null 2>"$dir/deasciify.log" && cat "$dir/time"
  }
  if plain=$(cli_peak) && checked=$(cli_peak --check-words); then
    row "dotaru-deasciify (max RSS)" - - "$plain" "$checked"
  else
    echo "dotaru-deasciify: not measured: it failed: $(tail -n 1 "$dir/deasciify.log")"
  fi
else
  echo "dotaru-deasciify: not measured: no program at $cli"
fi

desktop_start --folder "$dir" --window-manager --accessibility --tray
xmodmap -pke >"$dir/keymap"

if [ -x "$build/bin/dotaru" ]; then
  measure "tray (dotaru)" measure_tray
else
  echo "tray (dotaru): not measured: no program at $build/bin/dotaru"
fi

# The input methods as the package installs them, into a prefix of this desktop's folder.
install_log="$desktop_dir/logs/install.log"
if ! command -v ibus-daemon >/dev/null; then
  echo "IBus engine: not measured: ibus-daemon is not installed"
elif ! cmake --install "$build" --prefix "$dir/prefix" --component app >"$install_log" 2>&1; then
  echo "IBus engine: not measured: cannot install the build into $dir/prefix: $(tail -n 1 "$install_log")"
elif [ ! -x "$dir/prefix/libexec/dotaru-ibus-engine" ]; then
  echo "IBus engine: not measured: the build has no dotaru-ibus-engine"
else
  # The installed component file names the engine where the build was configured to go.
  mkdir -p "$dir/ibus-components"
  sed "s|<exec>[^ <]*|<exec>$dir/prefix/libexec/dotaru-ibus-engine|" "$dir/prefix/share/ibus/component/dotaru.xml" \
    >"$dir/ibus-components/dotaru.xml"
  measure "IBus engine" measure_ibus
fi

fcitx5_system_addons=$(sed -n 's/^DOTARU_FCITX5_SYSTEM_ADDON_DIR:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if ! command -v fcitx5 >/dev/null; then
  echo "Fcitx5 addon (in fcitx5): not measured: fcitx5 is not installed"
elif [ -z "$fcitx5_system_addons" ]; then
  echo "Fcitx5 addon (in fcitx5): not measured: the build has no Fcitx5 addon"
elif ! cmake --install "$build" --prefix "$dir/prefix" --component fcitx5 >>"$install_log" 2>&1; then
  echo "Fcitx5 addon (in fcitx5): not measured: cannot install the addon into $dir/prefix: $(tail -n 1 "$install_log")"
else
  library=$(find "$dir/prefix" -name libdotaru-fcitx5.so | head -n1)
  if [ -z "$library" ]; then
    echo "Fcitx5 addon (in fcitx5): not measured: the build installed no libdotaru-fcitx5.so"
  else
    fcitx5_addons=$(dirname "$library")
    measure "Fcitx5 addon (in fcitx5)" measure_fcitx5
  fi
fi
