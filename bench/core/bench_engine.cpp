// The engine's speed: deasciifying text, the typing engine per key, loading the pattern table.
// The corpus comes from bench/make-corpus.sh (DOTARU_CORPUS overrides its path).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

#include "DotaruCore/DeasciifyPipeline.h"
#include "DotaruCore/DeasciifyStream.h"
#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/PatternTable.h"
#include "DotaruCore/Text.h"
#include "DotaruCore/TypingEngine.h"
#include "bench/support/KeyTimings.h"

// Live heap bytes, for the pattern table's footprint.
static std::atomic<long long> liveBytes{0};
void* operator new(std::size_t n) {
  auto* p = static_cast<std::size_t*>(std::malloc(n + 16));
  if (!p) throw std::bad_alloc();
  *p = n;
  liveBytes += static_cast<long long>(n);
  return reinterpret_cast<char*>(p) + 16;
}
// GCC takes the free of the block operator new got from malloc for a mismatched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (!p) return;
  auto* base = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - 16);
  liveBytes -= static_cast<long long>(*base);
  std::free(base);
}
#pragma GCC diagnostic pop
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string& corpus() {
  static const std::string text = [] {
    const char* path = std::getenv("DOTARU_CORPUS");
    return readFile(path ? path : DOTARU_BENCH_DIR "/corpus-ascii.txt");
  }();
  return text;
}

const dotaru::Deasciifier& deasciifier() {
  static const dotaru::Deasciifier d(dotaru::PatternTable::shared());
  return d;
}

void BM_Convert(benchmark::State& state) {
  if (corpus().empty()) return state.SkipWithError("no corpus: run bench/make-corpus.sh");
  const std::string_view text = std::string_view(corpus()).substr(0, 4 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(deasciifier().convert(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);

// What the command-line program does: the whole corpus through the stream.
void BM_ConvertStreaming(benchmark::State& state) {
  if (corpus().empty()) return state.SkipWithError("no corpus: run bench/make-corpus.sh");
  std::string out;
  for (auto _ : state) {
    dotaru::DeasciifyStream stream(deasciifier());
    for (std::size_t at = 0; at < corpus().size(); at += 1 << 20) {
      out.clear();
      stream.write(std::string_view(corpus()).substr(at, 1 << 20), out);
    }
    stream.finish(out);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
}
BENCHMARK(BM_ConvertStreaming)->Unit(benchmark::kMillisecond);

// The words of the corpus typed key by key; reports the median time of one key.
void typingBenchmark(benchmark::State& state, bool finishingKeys) {
  if (corpus().empty()) return state.SkipWithError("no corpus: run bench/make-corpus.sh");
  const auto keys = dotaru::text::characters(std::string_view(corpus()).substr(0, 200000));
  dotaru::TypingEngine engine{deasciifier()};
  std::vector<double> samples;
  samples.reserve(keys.size());
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& key = keys[i++ % keys.size()];
    const dotaru::KeyInput input = key == "\n" ? dotaru::KeyInput::text("\r") : dotaru::KeyInput::text(key);
    const bool finishing = dotaru::TypingEngine::isBoundary(input.character);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(engine.handle(input));
    const auto end = std::chrono::steady_clock::now();
    if (finishing == finishingKeys) samples.push_back(std::chrono::duration<double, std::nano>(end - start).count());
  }
  reportKeyTimings(state, samples);
}
void BM_TypingFinishingKey(benchmark::State& state) { typingBenchmark(state, true); }
void BM_TypingOtherKey(benchmark::State& state) { typingBenchmark(state, false); }
BENCHMARK(BM_TypingFinishingKey)->Iterations(400000);
BENCHMARK(BM_TypingOtherKey)->Iterations(400000);

// What every program does on start: the file read and loaded.
void BM_PatternTableLoad(benchmark::State& state) {
  long long footprint = 0;
  for (auto _ : state) {
    const long long before = liveBytes;
    // Not const: Google Benchmark 1.8 and later deprecate DoNotOptimize of a const value.
    auto table = dotaru::PatternTable::mapBinary(DOTARU_BENCH_DIR "/../bin/Dotaru_DotaruCore.bundle/turkish-patterns.bin");
    if (!table) return state.SkipWithError("no binary pattern table");
    footprint = liveBytes - before;
    benchmark::DoNotOptimize(table);
  }
  state.counters["table_bytes"] = static_cast<double>(footprint);
}
BENCHMARK(BM_PatternTableLoad)->Unit(benchmark::kMicrosecond);

// What the build does once: the table parsed from its source.
void BM_PatternTableParse(benchmark::State& state) {
  const std::string tsv = readFile(DOTARU_BENCH_DIR "/../bin/Dotaru_DotaruCore.bundle/turkish-patterns.tsv");
  for (auto _ : state) {
    dotaru::PatternTable table(tsv);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_PatternTableParse)->Unit(benchmark::kMillisecond);

// The command line's pipeline on the whole corpus; redecided counts the batches whose guessed
// left context was wrong.
void BM_ConvertThreads(benchmark::State& state) {
  if (corpus().empty()) return state.SkipWithError("no corpus: run bench/make-corpus.sh");
  std::string out;
  std::size_t redecided = 0;
  for (auto _ : state) {
    dotaru::DeasciifyPipeline pipeline(deasciifier(), static_cast<unsigned>(state.range(0)));
    for (std::size_t at = 0; at < corpus().size(); at += 1 << 20) {
      out.clear();
      pipeline.write(std::string_view(corpus()).substr(at, 1 << 20), out);
    }
    pipeline.finish(out);
    redecided = pipeline.redecided();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
  state.counters["redecided"] = static_cast<double>(redecided);
}
BENCHMARK(BM_ConvertThreads)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
