#!/usr/bin/env bash
# Builds the fuzz targets with clang into a folder of their own and runs each one for a few
# seconds, starting from its seeds in fuzz/seeds/<target>/.
#
#   fuzz/run.sh [BUILD_FOLDER [CMAKE_OPTION]...]    default folder: build/fuzz
#
# DOTARU_FUZZ_SECONDS sets the time per target (default 5). Prints the executions of each target.
# Exits 1 when a target finds a crash or a broken property: the input is kept in
# BUILD_FOLDER/artifacts/ and the target replays it when given the file. Exits 77 (skipped) when
# this machine has no clang with libFuzzer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/fuzz}"
[ $# -gt 0 ] && shift
seconds="${DOTARU_FUZZ_SECONDS:-5}"

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "no clang++ with libFuzzer (scripts/setup.sh installs it): fuzz targets skipped"
  exit 77
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 keeps the build quick and the stacks readable; assertions stay on.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DDOTARU_FUZZ=ON -DDOTARU_BUILD_TESTS=OFF -DDOTARU_BUILD_BENCH=OFF \
  "${launcher[@]}" "$@" >/dev/null
if ! cmake --build "$build" --target fuzzers -j "$(nproc)" >"$build/build.log" 2>&1; then
  tail -n 80 "$build/build.log"
  exit 1
fi

echo "fuzz targets configured and built with clang in ${SECONDS} s"

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
mkdir -p "$build/artifacts"
failed=0
for seeds in "$root"/fuzz/seeds/*/; do
  name="$(basename "$seeds")"
  target="$build/bin/$name"
  if [ ! -x "$target" ]; then
    echo "$name: not built in this configuration"
    continue
  fi
  # New inputs go to the first folder only: the seeds in the tree stay as they are.
  corpus="$build/corpus/$name"
  log="$build/$name.log"
  mkdir -p "$corpus"
  if "$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$name-" "$corpus" "$seeds" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "$name: ${runs:-?} executions in ${seconds} s, no failure"
  else
    failed=1
    echo "$name: FAILED; the end of its log ($log):"
    tail -n 60 "$log"
  fi
done
exit "$failed"
