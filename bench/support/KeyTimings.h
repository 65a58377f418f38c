#pragma once

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

// Per-key times in nanoseconds, reported as the run's median and 99th percentile.
inline void reportKeyTimings(benchmark::State& state, std::vector<double>& samples) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["median_ns"] = samples[samples.size() / 2];
  state.counters["p99_ns"] = samples[samples.size() * 99 / 100];
}
