// One key through the whole keyboard path on the fake desktop: the listener's event, the event
// tap, the typing engine and, at a word boundary, the rewrite posted through the injector and
// applied by the fake field.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Dotaru/app/AppDelegate.h"
#include "DotaruCore/MemoryStore.h"
#include "tests/fake/FakeDesktop.h"
#include "tests/fake/FakeParts.h"

namespace dotaru::fake {
namespace {

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Bench {
  explicit Bench(FakeDesktop::Listener listener) : desktop(listener) {
    editor = &desktop.launch("org.gnome.TextEditor", "Text Editor");
    desktop.activate(*editor);
    delegate = std::make_unique<AppDelegate>(desktop.platform(), shortcuts, store, parts.parts());
    delegate->model().settings().setEnabled(true, "org.gnome.TextEditor", "Text Editor");
    delegate->didFinishLaunching();
  }

  void clear() {
    editor->field.setText("");
    desktop.posted.clear();
  }

  FakeDesktop desktop;
  MemoryStore store;
  GlobalShortcuts shortcuts{desktop.keyGrabber, store};
  FakeParts parts;
  FakeApp* editor = nullptr;
  std::unique_ptr<AppDelegate> delegate;
};

// The blank that finishes "nasilsin" and rewrites it to "nasılsın". Only that key is timed.
void finishingKey(benchmark::State& state, FakeDesktop::Listener listener) {
  Bench bench(listener);
  for (auto _ : state) {
    bench.desktop.type("nasilsin");
    const double start = seconds();
    bench.desktop.type(" ");
    state.SetIterationTime(seconds() - start);
    bench.clear();
  }
}

// The same key with an injector that only takes the strokes: the program's own share of the
// path, without the desktop carrying the strokes out.
struct CountingInjector : KeyInjector {
  std::size_t strokes = 0;
  void post(const std::vector<KeyStroke>& batch) override { strokes += batch.size(); }
};

void finishingKeyToInjector(benchmark::State& state) {
  FakeDesktop desktop;
  FakeApp& editor = desktop.launch("org.gnome.TextEditor", "Text Editor");
  MemoryStore store;
  Settings settings(store);
  settings.setEnabled(true, "org.gnome.TextEditor", "Text Editor");
  AppModel model(settings);
  model.setFrontApp(AppModel::FrontApp{"org.gnome.TextEditor", "Text Editor"});
  model.setFrontPID(editor.pid);
  desktop.activate(editor);
  CountingInjector injector;
  KeyPoster poster(injector);
  EventTap tap(model, poster, desktop, desktop.scheduler, desktop);
  tap.start();
  for (auto _ : state) {
    desktop.type("nasilsin");
    const double start = seconds();
    desktop.type(" ");
    state.SetIterationTime(seconds() - start);
    editor.field.setText("");
  }
  benchmark::DoNotOptimize(injector.strokes);
}

// The same key given to the typing engine alone: what the path adds is the difference.
void finishingKeyEngineOnly(benchmark::State& state) {
  Bench bench(FakeDesktop::Listener::dropping);
  TypingEngine& engine = bench.delegate->eventTap().engine;
  const KeyInput blank = KeyInput::text(" ");
  std::vector<KeyInput> word;
  for (const char c : std::string("nasilsin")) word.push_back(KeyInput::text(std::string(1, c)));
  for (auto _ : state) {
    engine.reset();
    for (const auto& input : word) engine.handle(input);
    const double start = seconds();
    benchmark::DoNotOptimize(engine.handle(blank));
    state.SetIterationTime(seconds() - start);
  }
}

// A letter in the middle of a word.
void letterKey(benchmark::State& state) {
  Bench bench(FakeDesktop::Listener::dropping);
  std::size_t typed = 0;
  for (auto _ : state) {
    bench.desktop.type("a");
    if (++typed % 1000 == 0) {
      state.PauseTiming();
      bench.desktop.type(" ");
      bench.clear();
      state.ResumeTiming();
    }
  }
}

BENCHMARK_CAPTURE(finishingKey, dropping, FakeDesktop::Listener::dropping)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(finishingKey, recording, FakeDesktop::Listener::recording)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(finishingKeyToInjector)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(finishingKeyEngineOnly)
    ->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(letterKey)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace dotaru::fake
