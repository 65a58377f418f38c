// The input-method engine's own time per key: an input session (classifying, the typing engine,
// planning the steps) over the corpus typed key by key, as a client with surrounding text sends
// it. The corpus comes from bench/make-corpus.sh (DOTARU_CORPUS overrides its path).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "DotaruCore/Text.h"
#include "DotaruCore/TypingEngine.h"
#include "frontends/core/InputSession.h"
#include "bench/support/KeyTimings.h"

namespace {

const std::string& corpus() {
  static const std::string text = [] {
    const char* path = std::getenv("DOTARU_CORPUS");
    std::ifstream in(path ? path : DOTARU_BENCH_DIR "/corpus-ascii.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return text;
}

// The key press a framework reports for a character: keysyms are Latin-1 code points, Unicode
// ones offset by 0x1000000, Return its own.
dotaru::KeyPress keyPress(const std::string& character) {
  if (character == "\n") return {0xff0d, false, false, false, "\r"};
  std::size_t i = 0;
  const char32_t c = dotaru::text::decodeScalar(character, i);
  return {c < 0x100 ? static_cast<std::uint32_t>(c) : 0x1000000 + static_cast<std::uint32_t>(c), false, false,
          false, character};
}

void sessionBenchmark(benchmark::State& state, bool finishingKeys) {
  if (corpus().empty()) return state.SkipWithError("no corpus: run bench/make-corpus.sh");
  std::vector<dotaru::KeyPress> keys;
  for (const auto& character : dotaru::text::characters(std::string_view(corpus()).substr(0, 200000)))
    keys.push_back(keyPress(character));
  dotaru::InputSession session;
  const dotaru::SettingsSnapshot settings;
  std::vector<double> samples;
  samples.reserve(keys.size());
  std::size_t i = 0;
  for (auto _ : state) {
    const dotaru::KeyPress& key = keys[i++ % keys.size()];
    const bool finishing = dotaru::TypingEngine::isBoundary(key.characters);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(session.key(key, settings, true, true));
    const auto end = std::chrono::steady_clock::now();
    if (finishing == finishingKeys) samples.push_back(std::chrono::duration<double, std::nano>(end - start).count());
  }
  reportKeyTimings(state, samples);
}

void BM_InputSessionFinishingKey(benchmark::State& state) { sessionBenchmark(state, true); }
void BM_InputSessionOtherKey(benchmark::State& state) { sessionBenchmark(state, false); }
BENCHMARK(BM_InputSessionFinishingKey)->Iterations(400000);
BENCHMARK(BM_InputSessionOtherKey)->Iterations(400000);

}  // namespace
