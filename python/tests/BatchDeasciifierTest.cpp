#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "python/BatchDeasciifier.h"
#include "python/LockedWordCheck.h"
#include "python/StrLayout.h"
#include "python/ThreadWordCheck.h"

using dotaru::Deasciifier;
using dotaru::PatternTable;
using dotaru::WordCheck;
using dotaru::WordChooser;
using dotaru::python::BatchDeasciifier;
using dotaru::python::LockedWordCheck;
using dotaru::python::StrLayout;
using dotaru::python::ThreadWordCheck;

namespace {

const Deasciifier& shared() {
  static const Deasciifier deasciifier(PatternTable::shared());
  return deasciifier;
}

// Texts of every width a result can have, and one the engine converts in batches of its own.
std::vector<std::string> texts(std::size_t copies) {
  const std::vector<std::string> kinds = {
      "", "nasilsin omer", "cok guzel", "ılık su", "s\xCC\xA7imdi", "gunaydin \xF0\x9F\x98\x80", "日本 cok",
      std::string(Deasciifier::largeText + 100, 'a') + " cok"};
  std::vector<std::string> all;
  for (std::size_t i = 0; i < copies; ++i) all.insert(all.end(), kinds.begin(), kinds.end() - (i > 0));
  return all;
}

std::vector<std::string_view> views(const std::vector<std::string>& texts) { return {texts.begin(), texts.end()}; }

// Places every result in a buffer of its own, as the module places them in str objects.
struct Placed {
  std::vector<std::string> bytes;
  std::vector<StrLayout> layouts;
  std::size_t calls = 0;

  explicit Placed(std::size_t count) : bytes(count), layouts(count) {}
  void operator()(std::span<BatchDeasciifier::Block* const> blocks) {
    ++calls;
    for (auto* block : blocks) {
      for (std::size_t k = 0; k < block->texts.size(); ++k) {
        const StrLayout& layout = block->texts[k];
        std::string& place = bytes[block->first + k];
        place.assign(layout.length * layout.width(), '\0');
        layouts[block->first + k] = layout;
        block->places[k] = place.data();
      }
    }
  }
};

// A dictionary of the words given that notes how many threads were ever inside it at once, as
// hunspell's dictionaries must never see more than one.
class WatchedWordCheck final : public WordCheck {
 public:
  WatchedWordCheck(std::initializer_list<std::string> words) : words_(words) {}
  bool accepts(std::string_view word) const override {
    const int now = ++inside_;
    int seen = mostInside;
    while (now > seen && !mostInside.compare_exchange_weak(seen, now)) {}
    std::this_thread::yield();  // a window for another thread to come in
    const bool known = words_.contains(std::string(word));
    --inside_;
    return known;
  }
  mutable std::atomic<int> mostInside{0};

 private:
  std::set<std::string, std::less<>> words_;
  mutable std::atomic<int> inside_{0};
};

}  // namespace

TEST(BatchDeasciifier, PutsEveryResultLaidOutInItsPlaceWhateverTheThreads) {
  const auto given = texts(300);
  std::vector<std::string> expected;
  for (const auto& text : given) {
    std::string laidOut;
    dotaru::python::appendStrLayout(shared().convert(text), laidOut);
    expected.push_back(laidOut);
  }
  const auto in = views(given);
  BatchDeasciifier batch(shared(), in);
  // More threads than blocks come down to one a block.
  EXPECT_EQ(batch.threadsFor(1000), batch.threadsFor(batch.maxThreads));
  for (const unsigned threads : {1u, 3u, 8u, batch.threadsFor(1000)}) {
    Placed placed(given.size());
    batch.run(threads, [&](auto blocks) { placed(blocks); });
    EXPECT_EQ(placed.bytes, expected) << threads;
  }
}

TEST(BatchDeasciifier, LaysOutEachWidthAsCPythonDoes) {
  const struct {
    std::string utf8;
    std::size_t length, width;
    std::u32string codePoints;
  } cases[] = {
      {"", 0, 1, U""},
      {"cok", 3, 1, U"cok"},
      {"çö", 2, 1, U"çö"},
      {"ışık", 4, 2, U"ışık"},
      {"a\xF0\x9F\x98\x80z", 3, 4, U"a\U0001F600z"},
      {"nasilsin ömer ve ılık su", 24, 2, U"nasilsin ömer ve ılık su"},
  };
  for (const auto& c : cases) {
    std::string bytes = "x";  // appended after what is there
    const StrLayout layout = dotaru::python::appendStrLayout(c.utf8, bytes);
    EXPECT_EQ(layout.offset, 1u);
    EXPECT_EQ(layout.length, c.length) << c.utf8;
    EXPECT_EQ(layout.width(), c.width) << c.utf8;
    ASSERT_EQ(bytes.size(), 1 + c.length * c.width) << c.utf8;
    for (std::size_t i = 0; i < c.length; ++i) {
      char32_t unit = 0;
      std::memcpy(&unit, bytes.data() + 1 + i * c.width, c.width);  // little-endian
      EXPECT_EQ(unit, c.codePoints[i]) << c.utf8 << " at " << i;
    }
  }
}

// A caller that fails (out of memory, say) stops the workers, however far they are: run ends
// with its exception instead of waiting for them.
TEST(BatchDeasciifier, AFailingCallerStopsTheBatch) {
  const auto given = texts(30000);  // more blocks than the workers may hold at once
  const auto in = views(given);
  BatchDeasciifier batch(shared(), in);
  for (const unsigned threads : {1u, 4u}) {
    Placed placed(given.size());
    EXPECT_THROW(batch.run(threads,
                           [&](auto blocks) {
                             if (placed.calls == 2) throw std::runtime_error("no memory");
                             placed(blocks);
                           }),
                 std::runtime_error);
  }
}

// With the word check, each text comes out as it is checked alone, whatever the threads and
// whatever texts a thread checked before it; the threads share the dictionaries one at a time.
TEST(BatchDeasciifier, ChecksEachTextAsAloneWithTheDictionariesOneThreadAtATime) {
  const WatchedWordCheck turkish{"açar", "ızgara", "Türkiye", "dosya"};
  const WatchedWordCheck english{"Open"};
  std::mutex dictionaries;
  const LockedWordCheck lockedTurkish(turkish, dictionaries), lockedEnglish(english, dictionaries);
  const WordChooser chooser(lockedTurkish, &lockedEnglish, nullptr);
  // Texts that end inside a word the next one goes on with, and a word too long to check.
  std::vector<std::string> given;
  for (int i = 0; i < 4000; ++i)
    for (const char* text : {"Dosya acar; izgara Turkiye'nin. Open, Ozel!\nacar", "izgara", " acar", "iz",
                             "gara acarcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc acar"})
      given.push_back(text + std::to_string(i % 3 ? i : 0));
  std::vector<std::string> expected;
  for (const auto& text : given) {
    std::string checked, laidOut;
    ThreadWordCheck(chooser).checkText(text, shared().convert(text), checked);
    if (expected.empty()) {
      EXPECT_NE(checked.find("açar; ızgara"), std::string::npos) << checked;
    }
    dotaru::python::appendStrLayout(checked, laidOut);
    expected.push_back(laidOut);
  }
  const auto in = views(given);
  BatchDeasciifier batch(shared(), in, &chooser);
  for (const unsigned threads : {1u, 3u, 8u}) {
    Placed placed(given.size());
    batch.run(threads, [&](auto blocks) { placed(blocks); });
    EXPECT_EQ(placed.bytes, expected) << threads;
  }
  EXPECT_EQ(turkish.mostInside, 1);
  EXPECT_EQ(english.mostInside, 1);
}
