// The read the event tap makes on every key press: the ignored words and the spellings, handed to
// the typing engine. Allocations are counted to show that the read copies nothing.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "DotaruCore/JsonFileStore.h"
#include "DotaruCore/MemoryStore.h"
#include "DotaruCore/Settings.h"

namespace {

std::atomic<std::size_t> allocations{0};

}  // namespace

// GCC cannot see that these replace the global pair and warns about malloc/delete mismatches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace dotaru;

void fill(Settings& settings, int words) {
  for (int i = 0; i < words; ++i) {
    settings.addIgnored("kelime" + std::to_string(i));
    settings.setSpelling("Yazım" + std::to_string(i), "yazim" + std::to_string(i));
  }
}

void BM_KeyPathRead(benchmark::State& state) {
  MemoryStore store;
  Settings settings(store);
  fill(settings, static_cast<int>(state.range(0)));
  SharedWordSet engineIgnored;
  SharedSpellingMap engineSpellings;

  const std::size_t before = allocations.load();
  for (auto _ : state) {
    engineIgnored = settings.ignoredWords();
    engineSpellings = settings.spellings();
    benchmark::DoNotOptimize(engineIgnored.get());
    benchmark::DoNotOptimize(engineSpellings.get());
  }
  state.counters["allocations_per_read"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeyPathRead)->Arg(10)->Arg(1000);

// The same read into fresh handles, which pays the reference counting the tap's reassignment of
// an unchanged snapshot skips.
void BM_KeyPathReadFreshHandles(benchmark::State& state) {
  MemoryStore store;
  Settings settings(store);
  fill(settings, static_cast<int>(state.range(0)));

  const std::size_t before = allocations.load();
  for (auto _ : state) {
    SharedWordSet ignored = settings.ignoredWords();
    SharedSpellingMap spellings = settings.spellings();
    benchmark::DoNotOptimize(ignored.get());
    benchmark::DoNotOptimize(spellings.get());
  }
  state.counters["allocations_per_read"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeyPathReadFreshHandles)->Arg(1000);

// For scale: one change written through to the file store (lock, re-read, write, fsync, rename).
void BM_FileStoreWrite(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("dotaru-bench-" + std::to_string(::getpid()));
  {
    JsonFileStore store(folder / "settings.json");
    Settings settings(store);
    fill(settings, static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) settings.addIgnored("yeni" + std::to_string(i++ % 2));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FileStoreWrite)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
