// Dotaru's own time for a correction on a real X server: xdotool types asciified Turkish prose
// into mousepad on a private desktop, and the real RECORD listener, event tap and XTEST injector
// correct it. For each rewrite the time runs from the moment the finishing key's record came off
// the socket (X11KeyboardListener::receivedAt) to the return of the injector's post, which has
// flushed the last injected event; the time the X server and the editor take is not counted.
// Every other key is timed too, from its record to the end of its handling.
//
//   CorrectionLatencyBench [--words N] [--delay MS] [--label TEXT] [--raw]
//
// --raw also prints every time, in the order taken, to find where the slow ones fall.
// --delay is xdotool's (about half of it between keys). It measures, never fails on a time; it
// fails only when the desktop cannot be started. bench/x11/correction-latency.sh runs it idle
// and on a loaded machine.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/EventTap.h"
#include "Dotaru/app/KeyPoster.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "Dotaru/platform/x11/X11KeyInjector.h"
#include "Dotaru/platform/x11/X11KeyboardListener.h"
#include "DotaruCore/MemoryStore.h"
#include "DotaruCore/PatternTable.h"
#include "DotaruCore/Settings.h"
#include "DotaruCore/Text.h"
#include "DotaruCore/TypingEngine.h"
#include "TestDesktop.h"

namespace dotaru::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::TestDesktop;
using namespace std::chrono_literals;

double microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Forwards to the real injector; a post's time is taken once it has returned (flushed).
struct TimedInjector : KeyInjector {
  TimedInjector(KeyInjector& injector, const X11KeyboardListener& listener) : injector(injector), listener(listener) {}
  void post(const std::vector<KeyStroke>& strokes) override {
    injector.post(strokes);
    micros.push_back(microsSince(listener.receivedAt()));
  }
  KeyInjector& injector;
  const X11KeyboardListener& listener;
  std::vector<double> micros;
};

// Forwards to the real listener; times the handling of each of the user's keys.
struct TimedListener : KeyboardListener {
  explicit TimedListener(X11KeyboardListener& listener) : listener(listener) {}
  bool canDropEvents() const override { return listener.canDropEvents(); }
  bool install(Handler handler) override {
    return listener.install([this, handler = std::move(handler)](const KeyEvent& event) {
      const auto disposition = handler(event);
      if (event.type == KeyEvent::Type::keyDown && !event.ownEvent) micros.push_back(microsSince(listener.receivedAt()));
      return disposition;
    });
  }
  X11KeyboardListener& listener;
  std::vector<double> micros;
};

// Asciified everyday prose: most words change, some do not.
constexpr const char* kProse[] = {
    "bugun", "hava", "cok", "guzel", "ve", "ben", "disari", "cikmak", "istiyorum", "ama", "ogretmenim",
    "odevlerimi", "bitirmemi", "soyledi", "simdi", "calisiyorum", "aksam", "arkadaslarimla", "gorusecegim",
    "nasilsin", "iyiyim", "tesekkur", "ederim", "yarin", "sabah", "erken", "kalkip", "kitap", "okuyacagim",
    "sonra", "cocuklarla", "parka", "gidecegiz"};

std::string prose(int words) {
  std::string text;
  for (int i = 0; i < words; ++i) text += std::string(kProse[i % std::size(kProse)]) + " ";
  return text;
}

// The text the typing engine's outcomes give for keys typed one by one after the fact: the
// word and its finishing key go, the correction and the key come back.
std::string corrected(const std::string& typed) {
  TypingEngine engine{Deasciifier(PatternTable::shared())};
  std::vector<std::string> text;
  for (auto& character : text::characters(typed)) {
    const auto outcome = engine.handle(KeyInput::text(character));
    text.push_back(character);
    if (!outcome.action.isRewrite()) continue;
    text.resize(text.size() - 1 - outcome.action.deleteCount);
    for (auto& inserted : text::characters(outcome.action.insert)) text.push_back(inserted);
    text.push_back(character);
  }
  std::string result;
  for (auto& character : text) result += character;
  return result;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Words that differ in place, and any missing or extra at the end.
std::size_t wrongWords(const std::string& text, const std::string& expected) {
  const auto got = words(text), want = words(expected);
  const auto common = std::min(got.size(), want.size());
  std::size_t wrong = std::max(got.size(), want.size()) - common;
  for (std::size_t i = 0; i < common; ++i) wrong += got[i] != want[i];
  return wrong;
}

// Up to `length` bytes from `from`, both ends moved back to the start of a character.
std::string excerpt(const std::string& text, std::size_t from, std::size_t length) {
  auto start = [&](std::size_t at) {
    while (at > 0 && at < text.size() && (text[at] & 0xC0) == 0x80) --at;
    return std::min(at, text.size());
  };
  const auto begin = start(from);
  return text.substr(begin, start(begin + length) - begin);
}

// The text around the first byte that differs, both ways.
std::string firstDifference(const std::string& text, const std::string& expected) {
  const std::size_t at = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end()).first - text.begin();
  const std::size_t from = at > 30 ? at - 30 : 0;
  return "got \"" + excerpt(text, from, 60) + "\", expected \"" + excerpt(expected, from, 60) + "\"";
}

void pump() {
  QEventLoop loop;
  QTimer::singleShot(10, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Distribution {
  double median, p90, p99, max;
  std::size_t count;
};

// Nearest rank: p99 of 100 values is the 99th smallest.
Distribution distribution(std::vector<double> values) {
  if (values.empty()) return {0, 0, 0, 0, 0};
  std::sort(values.begin(), values.end());
  auto rank = [&](double p) { return values[std::max<std::size_t>(1, std::ceil(p * values.size())) - 1]; };
  return {rank(0.5), rank(0.9), rank(0.99), values.back(), values.size()};
}

void print(const char* label, const char* what, const std::vector<double>& micros, bool raw) {
  if (raw) {
    std::printf("%s %s:", label, what);
    for (double value : micros) std::printf(" %.0f", value);
    std::printf("\n");
  }
  const auto d = distribution(micros);
  std::printf("%-8s %-24s median %7.0f   p90 %7.0f   p99 %7.0f   max %7.0f   count %5zu\n", label, what,
              d.median, d.p90, d.p99, d.max, d.count);
}

struct Options {
  int words = 200;
  int delay = 40;
  std::string label = "idle";
  bool raw = false;
};

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--words" && hasValue) options.words = std::atoi(argv[++i]);
    else if (arg == "--delay" && hasValue) options.delay = std::atoi(argv[++i]);
    else if (arg == "--label" && hasValue) options.label = argv[++i];
    else if (arg == "--raw") options.raw = true;
    else throw std::invalid_argument("usage: CorrectionLatencyBench [--words N] [--delay MS] [--label TEXT] [--raw]");
  }
  if (options.words < 1 || options.delay < 0) throw std::invalid_argument("--words takes a positive number");
  return options;
}

int run(const Options& options, TestDesktop& desktop) {
  X11Platform x11;
  if (!x11.isAvailable()) throw std::runtime_error(x11.unavailableMessage());
  const auto editor = desktop.mousepad();
  desktop.activate(editor.id);
  TestDesktop::run({"xdotool", "key", "--clearmodifiers", "ctrl+a", "BackSpace"}, pump);
  TestDesktop::waitUntil([&] { return TestDesktop::focusedText(editor.pid).empty(); }, 5s, pump);

  MemoryStore store;
  Settings settings(store);
  settings.setEnabled(true, "org.xfce.mousepad", "Mousepad");
  AppModel model(settings);
  model.setFrontApp(AppModel::FrontApp{"org.xfce.mousepad", "Mousepad"});
  model.setFrontPID(editor.pid);
  TimedInjector injector(x11.injector(), x11.keyboard());
  KeyPoster poster(injector);
  TimedListener listener(x11.keyboard());
  EventTap tap(model, poster, listener, x11.platform().scheduler, x11.platform().accessibility);
  tap.start();
  if (!model.tapRunning()) throw std::runtime_error("the keyboard listener did not install");

  const std::string typed = prose(options.words);
  const std::string expected = corrected(typed);
  TestDesktop::run({"xdotool", "type", "--delay", std::to_string(options.delay), typed}, pump);
  std::string text;
  TestDesktop::waitUntil([&] { return (text = TestDesktop::focusedText(editor.pid)) == expected; }, 10s, pump);

  print(options.label.c_str(), "finishing key to flush", injector.micros, options.raw);
  print(options.label.c_str(), "every key handled", listener.micros, options.raw);
  std::printf("%-8s %d words typed, %zu corrections, %zu words unlike the engine's outcomes\n", options.label.c_str(),
              options.words, injector.micros.size(), wrongWords(text, expected));
  if (text != expected) std::printf("%-8s first difference: %s\n", options.label.c_str(), firstDifference(text, expected).c_str());
  return 0;
}

}  // namespace
}  // namespace dotaru::bench

int main(int argc, char** argv) {
  try {
    const auto options = dotaru::bench::parse(argc, argv);
    dotaru::test::TestDesktop desktop;  // before Qt: it sets DISPLAY and the session bus
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    return dotaru::bench::run(options, desktop);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "CorrectionLatencyBench: %s\n", error.what());
    return 1;
  }
}
