#include <gtest/gtest.h>

#include <algorithm>

#include "DotaruCore/Text.h"
#include "DotaruCore/WordCheckStream.h"
#include "tests/core/FakeWordCheck.h"

namespace dotaru {
namespace {

using test::FakeWordCheck;

const FakeWordCheck turkish{"açar", "ızgara", "Türkiye", "dosya"};
const FakeWordCheck english{"Open"};

// The checked text, given to the stream in pieces: typed ones of the size asked, each followed by
// the decided text up to one byte short of where the typed text ends.
std::string checked(std::string_view typed, std::string_view decided, std::size_t piece) {
  const WordChooser chooser(turkish, &english, nullptr);
  WordCheckStream stream(chooser);
  std::string out;
  const auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  std::size_t t = 0, d = 0;
  while (t < typed.size()) {
    const std::size_t end = std::min(typed.size(), t + piece);
    stream.typed(typed.substr(t, end - t));
    t = end;
    const std::string_view complete = typed.substr(0, t - text::incompleteTailLength(typed.substr(0, t)));
    std::size_t characters = std::count_if(complete.begin(), complete.end(), isLead);
    std::size_t upTo = 0;
    while (upTo < decided.size() && (characters > 0 || !isLead(decided[upTo]))) {
      if (isLead(decided[upTo]) && upTo + 1 <= decided.size()) --characters;
      ++upTo;
      while (upTo < decided.size() && !isLead(decided[upTo])) ++upTo;
      if (characters == 0) break;
    }
    if (upTo > d + 1) {
      stream.decided(decided.substr(d, upTo - 1 - d), out);
      d = upTo - 1;
    }
  }
  stream.decided(decided.substr(d), out);
  stream.finish(out);
  return out;
}

TEST(WordCheckStream, ChecksEachWordHoweverTheTextIsCut) {
  const std::string typed = "Dosya acar; izgara Turkiye'nin. Open, Ozel!\nacar";
  const std::string decided = "Dosya acar; izgara Türkiye'nin. Öpen, Özel!\nacar";
  const std::string expected = "Dosya açar; ızgara Türkiye'nin. Open, Özel!\naçar";
  for (std::size_t piece = 1; piece < typed.size() + 2; ++piece)
    EXPECT_EQ(checked(typed, decided, piece), expected) << "pieces of " << piece;
}

TEST(WordCheckStream, CopiesAWordTooLongToCheck) {
  const std::string longWord(WordCheckStream::longestWord + 1, 'c');
  const std::string typed = longWord + " acar";
  EXPECT_EQ(checked(typed, typed, 7), longWord + " açar");
}

TEST(WordCheckStream, LeavesCharactersOfSeveralScalarsAlone) {
  // c with a combining cedilla is one character the deasciifier does not decide.
  const std::string typed = "ac\xCC\xA7" "ar izgara";
  EXPECT_EQ(checked(typed, typed, 3), "ac\xCC\xA7" "ar ızgara");
}

}  // namespace
}  // namespace dotaru
