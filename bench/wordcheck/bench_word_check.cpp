// The word check's cost for one word: WordChooser::choose over the real dictionaries, word by
// word, on the measurement corpora's words (bench/wordcheck/measure.sh makes them; a short list
// of hard words stands in without them). Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DotaruCore/Text.h"
#include "wordcheck/WordCheckDictionaries.h"

namespace {

using Pair = std::pair<std::string, std::string>;  // typed, decided

// The words of the ASCII text and of the engine's output for it, side by side.
std::vector<Pair> corpusWords() {
  std::vector<Pair> words;
  for (const char* kind : {"ui", "help", "legal"}) {
    std::ifstream a(std::string(DOTARU_BENCH_DIR) + "/wordcheck/" + kind + "-ascii.txt");
    std::ifstream e(std::string(DOTARU_BENCH_DIR) + "/wordcheck/" + kind + "-exact.txt");
    std::string typed, decided;
    while (a >> typed && e >> decided) words.emplace_back(typed, decided);
  }
  if (words.empty())
    words = {{"ontanimli", "ontanımlı"}, {"acilir", "açılır"}, {"Calc", "Çalç"}, {"URL", "ÜRL"},
             {"onizleme", "onizleme"}, {"Apache", "Apaçhe"}, {"dolayisiyla", "dolayısıyla"}, {"izgara", "izgara"}};
  return words;
}

void BM_CheckOneWord(benchmark::State& state) {
  std::string whyNot;
  const auto dictionaries = dotaru::WordCheckDictionaries::load(whyNot);
  if (!dictionaries) {
    state.SkipWithError(whyNot.c_str());
    return;
  }
  const dotaru::WordChooser chooser = dictionaries->chooser();
  const std::vector<Pair> words = corpusWords();
  std::vector<double> micros;
  micros.reserve(1 << 20);
  std::size_t next = 0;
  for (auto _ : state) {
    const Pair& w = words[next++ % words.size()];
    const auto start = std::chrono::steady_clock::now();
    std::string chosen = chooser.choose(w.first, w.second);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(chosen);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
  double total = 0;
  for (const double m : micros) total += m;
  state.counters["mean_us"] = total / static_cast<double>(micros.size());
  state.counters["lookups_per_word"] =
      static_cast<double>(chooser.lookups()) / static_cast<double>(micros.size());
  state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_CheckOneWord)->Iterations(200000)->Unit(benchmark::kMicrosecond);

void BM_LoadDictionaries(benchmark::State& state) {
  for (auto _ : state) {
    std::string whyNot;
    auto loaded = dotaru::WordCheckDictionaries::load(whyNot);
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadDictionaries)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
