/*
 * Checks the conversion of plain ASCII typing into Turkish spelling, and the way back. Many tests
 * build a tiny PatternTable by hand so that one rule shows alone; the others use the full shared
 * table. In a pattern X marks the letter being decided, and the last column says whether it
 * changes. A candidate letter that no pattern matches is changed, so a letter that stays plain
 * proves that its pattern matched.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/Text.h"

using dotaru::Deasciifier;
using dotaru::PatternTable;

namespace {

// Built at the first call and kept until the program ends, so the tests share one converter.
const Deasciifier& shared() {
  static const Deasciifier deasciifier(PatternTable::shared());
  return deasciifier;
}

struct Case {
  std::string input, expected;
};

std::vector<Case> checkedCases() {
  // If the file cannot be opened the list stays empty, which the minimum size asserted by the test
  // turns into a failure.
  std::ifstream in(DOTARU_TEST_DATA "/deasciify-cases.tsv", std::ios::binary);
  std::vector<Case> cases;
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) cases.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return cases;
}

}  // namespace

TEST(Deasciifier, ConvertsEveryCheckedCase) {
  const auto cases = checkedCases();
  ASSERT_GT(cases.size(), 30u);
  for (const auto& c : cases) EXPECT_EQ(shared().convert(c.input), c.expected) << c.input;
}

// The word ğüşıöç shows that letters which are already Turkish are not turned back.
TEST(Deasciifier, LeavesWordsWithoutCandidatesOrAlreadyTurkishAlone) {
  for (const char* word : {"bak", "şeker", "", "123", "ğüşıöç"}) EXPECT_EQ(shared().convert(word), word);
}

TEST(Deasciifier, EmptyTableTogglesEveryCandidateButTheCapitalI) {
  const PatternTable empty;
  const Deasciifier d(empty);
  EXPECT_EQ(d.convert("cgiosu CGIOSU"), "çğıöşü ÇĞIÖŞÜ");
}

// A pattern equal to the whole expected context, with a negative rank, is the only one that
// can keep a letter plain: if the context were built differently the letter would toggle.
TEST(Deasciifier, BuildsTheContextAcrossSeparatorsOnTheLeft) {
  // The left side of a pattern fills ten places: six blanks, iyi and one blank. Here g stays plain
  // and u, which has no pattern, becomes ü.
  const PatternTable forG("g\t      iyi Xun \t0\n");
  EXPECT_EQ(Deasciifier(forG).correctWord("gun", "iyi ", " "), "gün");
  // The u sees the decided ğ on its left.
  const PatternTable forU("u\t     iyi GXn \t0\n");
  EXPECT_EQ(Deasciifier(forU).correctWord("gun", "iyi ", " "), "ğun");
}

// For the s the context to the right stops at the hyphen, shown as one blank; were the k or o
// included, the s would become ş. To the left the context runs on across the hyphen, so the o sees
// "as ".
TEST(Deasciifier, EndsTheRightContextAtTheFirstSeparator) {
  const PatternTable table("s\t         aX \t0\no\t       as Xk \t0\n");
  const Deasciifier d(table);
  EXPECT_EQ(d.convert("as-ok"), "as-ok");
}

// The six characters between iyi and c count as one blank, so the pattern matches and c stays.
// With an x directly before it the pattern fails, and ç results.
TEST(Deasciifier, CollapsesARunOfSeparatorsOnTheLeftIntoOneSlot) {
  const PatternTable table("c\t      iyi X \t0\n");
  const Deasciifier d(table);
  EXPECT_EQ(d.correctWord("c", "iyi ,.-- ", " "), "c");
  EXPECT_EQ(d.correctWord("c", "iyi x", " "), "ç");
}

// The earlier row is the stronger one, whatever the length of its pattern: both tables hold the
// same two rows, and only their order differs.
TEST(Deasciifier, StrongestMatchingPieceDecides) {
  const PatternTable weakPlain("c\tX\t1\nc\tXa\t0\n");
  EXPECT_EQ(Deasciifier(weakPlain).convert("ca"), "ça");
  const PatternTable strongPlain("c\tXa\t0\nc\tX\t1\n");
  EXPECT_EQ(Deasciifier(strongPlain).convert("ca"), "ca");
}

TEST(Deasciifier, CapitalIIsDecidedTheOtherWayRound) {
  const PatternTable dotless("i\tX\t1\n");
  EXPECT_EQ(Deasciifier(dotless).convert("I i"), "I ı");
  const PatternTable dotted("i\tX\t0\n");
  EXPECT_EQ(Deasciifier(dotted).convert("I i"), "İ i");
}

TEST(Deasciifier, CorrectWordReturnsOnlyTheWord) {
  EXPECT_EQ(shared().correctWord("nasilsin", "", " "), "nasılsın");
  EXPECT_EQ(shared().correctWord("omer", "nasılsın ", " "), "ömer");
  EXPECT_EQ(shared().correctWord("", "nasilsin ", " "), "");
}

TEST(Deasciifier, CombiningMarksFormOneCharacter) {
  // c + combining cedilla is ç: left alone, and seen as ç by its neighbours.
  const std::string decomposed = "c\xCC\xA7ok guzel";
  EXPECT_EQ(shared().convert(decomposed), "c\xCC\xA7ok güzel");
  EXPECT_EQ(shared().convert("çok guzel"), "çok güzel");
  // A letter with another mark is no candidate and counts as a separator.
  EXPECT_EQ(shared().convert("re\xCC\x81sume\xCC\x81 cok"), "re\xCC\x81sume\xCC\x81 çok");
}

// A sequence cut short gives one replacement character, even where two bytes are left of it. The
// words around it are still corrected.
TEST(Deasciifier, InvalidUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(shared().convert("cok\xFF guzel\xC3"), "çok\xEF\xBF\xBD güzel\xEF\xBF\xBD");
  EXPECT_EQ(Deasciifier::asciify("\xE2\x82"), "\xEF\xBF\xBD");
}

TEST(Deasciifier, KeepsTheNumberOfCharacters) {
  // The fixed seed repeats the same texts, so a failure can be reproduced.
  std::mt19937 random(7);
  const std::vector<std::string> pieces = {"c", "g", "i", "o", "s", "u", "C", "I", "a", "k", " ", "-", ".", "ç",
                                           "ı", "İ", "\r\n", "e\xCC\x81", "😀", "1", "\xCC\xA7"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int n = std::uniform_int_distribution<int>(0, 40)(random); n > 0; --n)
      text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    // Characters are counted, not bytes: ç takes more bytes than c, and a loose cedilla joins the
    // letter before it.
    EXPECT_EQ(dotaru::text::characterCount(shared().convert(text)), dotaru::text::characterCount(text)) << text;
  }
}

// Only the characters of several bytes are listed; the end of every cell follows from them.
TEST(Deasciifier, CellsKnowTheirCharactersEnds) {
  const char* texts[] = {"plain", "çok güzel", "c\xCC\xA7ok", "😀x 😀", "é", "xé", "ab\u0301\u0327c ılık ", ""};
  for (const std::string text : texts) {
    std::u32string cells;
    std::vector<std::size_t> irregular;
    const bool ascii = Deasciifier::appendCells(text, cells, &irregular);
    std::vector<std::size_t> ends;
    dotaru::text::characterEnds(text, ends);
    EXPECT_EQ(ascii, irregular.empty()) << text;
    ASSERT_EQ(cells.size(), ends.size()) << text;
    // For the decomposed ç in çok the ends are 3, 4 and 5: one letter with a two-byte mark, then
    // two single bytes.
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
      EXPECT_EQ(Deasciifier::byteEnd(irregular, cell), ends[cell]) << text << " cell " << cell;
  }
}

// Only Turkish letters lose their marks, so é stays as it is.
TEST(Deasciifier, Asciifies) {
  const std::pair<const char*, const char*> cases[] = {
      {"ÇAĞRIŞIM", "CAGRISIM"}, {"İyi", "Iyi"}, {"ılık", "ilik"}, {"plain text", "plain text"},
      {"c\xCC\xA7", "c"},       {"é", "é"},     {"", ""},          {"Ömer'in şüphesi", "Omer'in suphesi"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Deasciifier::asciify(in), out) << in;
}
