#include <gtest/gtest.h>

#include <random>

#include "DotaruCore/DeasciifyStream.h"

using dotaru::Deasciifier;
using dotaru::DeasciifyStream;
using dotaru::PatternTable;

namespace {

const Deasciifier& shared() {
  static const Deasciifier deasciifier(PatternTable::shared());
  return deasciifier;
}

// Feeds the text in pieces of random size (cutting through UTF-8 sequences too).
std::string streamed(const std::string& text, std::size_t batch, unsigned seed) {
  DeasciifyStream stream(shared(), batch);
  std::mt19937 random(seed);
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 40)(random);
    stream.write(std::string_view(text).substr(at, n), out);
    at += n;
  }
  stream.finish(out);
  return out;
}

}  // namespace

TEST(DeasciifyStream, GivesExactlyTheResultOfConvertingTheWholeText) {
  const std::string sentence =
      "Turkiye'nin baskenti Ankara'dir; cok guzel bir sehir.\r\n"
      "Ne?!... Nasilsin?? -- iyiyim!!! c\xCC\xA7ocuk gu\xCC\x88zel 😀 résumé ISTANBUL'DA YASIYORUM\n";
  std::string text;
  for (int i = 0; i < 40; ++i) text += sentence;
  const std::string expected = shared().convert(text);
  for (std::size_t batch : {1u, 7u, 64u, 1000u}) {
    for (unsigned seed = 1; seed <= 3; ++seed) EXPECT_EQ(streamed(text, batch, seed), expected) << batch;
  }
}

// The left context crosses any run of separators, and the right context needs ten letters
// ahead: both must survive a cut anywhere.
TEST(DeasciifyStream, CarriesContextOverLongRunsOfSeparatorsAndLongWords) {
  const std::string text = "cok" + std::string(5000, ' ') + "guzel ." + std::string(300, ',') +
                           std::string(3000, 'c') + "ogrenci" + std::string(2000, 'u') + " iyi gunler";
  EXPECT_EQ(streamed(text, 16, 5), shared().convert(text));
}

// A letter under a huge pile of combining marks is no letter: it is copied as it is and decides
// like a separator, in the stream and in convert alike, whatever its size.
TEST(DeasciifyStream, AVeryLongCharacterIsCopiedAsASeparator) {
  for (const std::size_t marks : {200u, 5000u, 1500000u}) {
    std::string character = "c";
    for (std::size_t i = 0; i < marks; ++i) character += "\xCC\xA7";  // combining cedilla
    const std::string text = "acik kapi " + character + " ogrenci ve sinif";
    const std::string converted = shared().convert(text);
    EXPECT_TRUE(converted == "açık kapı " + character + " öğrenci ve sınıf") << marks;
    EXPECT_TRUE(streamed(text, 4096, 2) == converted) << marks;
  }
}

// Long characters of every kind the segmentation knows, cut anywhere: the stream still gives
// exactly what convert gives.
TEST(DeasciifyStream, LongCharactersOfEveryKindStreamLikeConvert) {
  const auto repeated = [](const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  const std::string parts[] = {
      "c" + repeated("\xCC\xA7", 130),               // combining cedillas
      repeated("\xD8\x80", 140) + "c",               // prepended marks before a letter
      repeated("\xF0\x9F\x87\xB9\xF0\x9F\x87\xB7", 40),  // regional indicator pairs
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9" + repeated("\xCC\x81", 200),  // an emoji sequence
      repeated("\xE1\x84\x80", 100),                // Hangul leading consonants
      "\r\n", " ", "sinif", "acik", "Istanbul", "ogrenci", "c\xCC\xA7",
  };
  std::mt19937 random(7);
  std::string text;
  while (text.size() < 40000) text += parts[std::uniform_int_distribution<int>(0, 11)(random)];
  const std::string expected = shared().convert(text);
  for (std::size_t batch : {7u, 300u, 4096u})
    for (unsigned seed = 1; seed <= 3; ++seed) EXPECT_TRUE(streamed(text, batch, seed) == expected) << batch << " " << seed;
}

TEST(DeasciifyStream, HoldsBackABoundedAmountOfAVeryLongCharacter) {
  constexpr std::size_t batch = 4096;
  DeasciifyStream stream(shared(), batch);
  std::string out;
  stream.write("c", out);
  std::size_t most = 0;
  for (int i = 0; i < 200000; ++i) {
    stream.write("\xCC\xA7\xCC\xA7\xCC\xA7\xCC\xA7\xCC\xA7", out);
    most = std::max(most, stream.heldBytes());
  }
  EXPECT_LE(most, batch + (Deasciifier::contextSize + 2) * Deasciifier::longestCharacter);
  stream.finish(out);
  EXPECT_EQ(out.size(), 1 + 200000 * 10u);
}

TEST(DeasciifyStream, EmptyInputGivesEmptyOutput) {
  DeasciifyStream stream(shared());
  std::string out;
  stream.finish(out);
  EXPECT_EQ(out, "");
}

// Large texts are converted in batches; one pass over the whole text must give the same.
TEST(DeasciifyStream, LargeConvertMatchesASinglePass) {
  std::string text;
  std::mt19937 random(11);
  const char* words[] = {"cok", "guzel", "ılık", "c\xCC\xA7ocuk", "ISTANBUL'DA", "\r\n", "  ", "sinif", "😀"};
  while (text.size() < 3 * Deasciifier::largeText) {
    text += words[std::uniform_int_distribution<int>(0, 8)(random)];
    text += ' ';
  }
  std::u32string cells;
  std::vector<std::size_t> irregular;
  Deasciifier::appendCells(text, cells, &irregular);
  shared().decide(cells, 0, cells.size());
  std::string single;
  Deasciifier::render(text, irregular, cells.data(), cells.size(), single);
  EXPECT_TRUE(shared().convert(text) == single);
}
