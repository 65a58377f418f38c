#include <gtest/gtest.h>

#include <random>

#include "DotaruCore/DeasciifyPipeline.h"

using dotaru::Deasciifier;
using dotaru::DeasciifyPipeline;
using dotaru::PatternTable;

namespace {

const Deasciifier& shared() {
  static const Deasciifier deasciifier(PatternTable::shared());
  return deasciifier;
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Random pieces of the parts, up to a size.
std::string mixed(const std::vector<std::string>& parts, std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) text += parts[std::uniform_int_distribution<std::size_t>(0, parts.size() - 1)(random)];
  return text;
}

struct Piped {
  std::string out;
  std::size_t redecided;
};

// Writes the text in pieces of random size, cutting through UTF-8 sequences too.
Piped piped(const std::string& text, unsigned threads, std::size_t batch, unsigned seed,
            std::size_t warmUp = DeasciifyPipeline::defaultWarmUpBytes) {
  DeasciifyPipeline pipeline(shared(), threads, batch, warmUp);
  std::mt19937 random(seed);
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 3 * batch)(random);
    pipeline.write(std::string_view(text).substr(at, n), out);
    at += n;
  }
  pipeline.finish(out);
  return {out, pipeline.redecided()};
}

struct Case {
  const char* name;
  std::string text;
};

}  // namespace

// Whatever the thread count, the batch size and the cuts, the output is that of one pass.
TEST(DeasciifyPipeline, GivesExactlyTheResultOfConvertOnEveryThreadCount) {
  const Case cases[] = {
      {"prose", mixed({"cok ", "guzel ", "Turkiye'nin ", "baskenti ", "Ankara'dir", "; ", "ISTANBUL'DA ",
                       "YASIYORUM", ".\n", "\r\n", "ogrenciler ", "sinifta ", "c\xCC\xA7ocuk ", "😀 "},
                      30000, 1)},
      // Separator runs longer than a batch, and than the bytes a worker guesses from.
      {"long separator runs", "cok" + std::string(5000, ' ') + "guzel ." + std::string(700, ',') + " iyi " +
                                  repeated("--- \n", 400) + "gunler ogrenci"},
      // Letters under combining marks, and characters longer than the longest one decided.
      {"combining marks", mixed({"c\xCC\xA7", "gu\xCC\x88zel ", "o\xCC\x88" "grenci ", "c" + repeated("\xCC\xA7", 300),
                                 "sinif ", " ", "acik", "\xE2\x80\x8D"},
                                20000, 2)},
      // Words far longer than the guessing bytes: the guess is often wrong and is decided again.
      {"long words", mixed({repeated("cigsou", 120) + " ", repeated("ISUCOG", 90) + ".", "kisi ", "\n",
                            "a" + repeated("i", 400) + " "},
                           20000, 3)},
      // No safe point at all for long stretches: decided in order.
      {"no ASCII separators", mixed({"çok", "güzel", "ılık", "ş", "Я", "日本", "c", "s", "i"}, 20000, 4)},
      {"empty", ""},
      {"one letter", "c"},
  };
  for (const Case& c : cases) {
    const std::string expected = shared().convert(c.text);
    for (unsigned threads = 1; threads <= 4; ++threads)
      for (const std::size_t batch : {64u, 1000u, 4096u})
        EXPECT_TRUE(piped(c.text, threads, batch, threads + batch).out == expected)
            << c.name << ", " << threads << " threads, batches of " << batch;
  }
}

// The guessed left context is checked against the true one, and a batch guessed wrong is
// decided again. Guessing from nothing before each batch, nearly every guess is wrong.
TEST(DeasciifyPipeline, DecidesABatchAgainWhenItsGuessedContextWasWrong) {
  // Lines whose letters follow from the words before them.
  const std::string text = mixed({"dosyasi. Sonuclar 'bobin haline' getirilmis oldugundan dogal olarak\n",
                                  "sutunlarinin basliklari dosyanin ilk satirinda bulunur.\n",
                                  "ise arac, modul ismini kaynagin ismine bakarak veya (son care\n",
                                  "paylasimli nesne olarak derlemeniz gerekir. Bunu saglamak icin su\n"},
                                 20000, 5);
  for (unsigned threads = 2; threads <= 4; ++threads) {
    const Piped run = piped(text, threads, 100, threads, 0);
    EXPECT_GT(run.redecided, 0u);
    EXPECT_TRUE(run.out == shared().convert(text)) << threads << " threads";
  }
}

// A pipeline destroyed with batches still in flight stops its threads cleanly, having written
// the start of the result.
TEST(DeasciifyPipeline, StopsCleanlyWithoutFinishing) {
  const std::string text = repeated("cok guzel bir gun ", 1000);
  std::string out;
  {
    DeasciifyPipeline pipeline(shared(), 3, 64);
    pipeline.write(text, out);
  }
  EXPECT_EQ(shared().convert(text).rfind(out, 0), 0u);
}
