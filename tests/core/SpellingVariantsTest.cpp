/*
 * Checks the listing of Turkish spelling variants and the comparison that locates changed letters.
 * The table-driven cases compare whole result lists, so the order of the variants is tested along
 * with their content. One larger case joins the two functions: it generates variants of a long
 * word, then uses the comparison to recover which positions were flipped. Words go in as UTF-8 and
 * are compared by character, so composed and decomposed letters both appear in the tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DotaruCore/SpellingVariants.h"

namespace dotaru {
namespace {

using testing::ElementsAre;
using Strings = std::vector<std::string>;
using Offsets = std::vector<std::size_t>;

struct VariantsCase {
  const char* name;
  std::string word;
  int limit;
  Strings expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the case in a generic form.
void PrintTo(const VariantsCase& c, std::ostream* os) { *os << c.name; }

class VariantsTest : public testing::TestWithParam<VariantsCase> {};

TEST_P(VariantsTest, ListsFlipsBySizeThenFromTheLeft) {
  const VariantsCase& c = GetParam();
  EXPECT_EQ(SpellingVariants::variants(c.word, c.limit), c.expected);
}

// Single flips come first, then pairs, each group ordered from the left, until the limit cuts the
// list. "sicakcigi" has seven flippable letters, so seven singles leave room for two pairs under a
// limit of 9: letters 0 and 1, then 0 and 2. "cos" has three, giving 2^3 - 1 = 7 variants; the
// unchanged word is not among them. The lambda turns each name into part of a test name, so names
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Words, VariantsTest,
    testing::Values(VariantsCase{"Su", "su", 9, {"şu", "sü", "şü"}},
                    VariantsCase{"TurkishLettersFlipBack", "şu", 9, {"su", "şü", "sü"}},
                    VariantsCase{"OneFlippable", "kitap", 9, {"kıtap"}}, VariantsCase{"NoneFlippable", "bak", 9, {}},
                    VariantsCase{"Capitals", "Işık", 3, {"İşık", "Isık", "Işik"}},
                    VariantsCase{"AllWhenLimitAllows", "cos", 100, {"ços", "cös", "coş", "çös", "çoş", "cöş", "çöş"}},
                    VariantsCase{"SevenFlippable",
                                 "sicakcigi",
                                 9,
                                 {"şicakcigi", "sıcakcigi", "siçakcigi", "sicakçigi", "sicakcıgi", "sicakciği",
                                  "sicakcigı", "şıcakcigi", "şiçakcigi"}},
                    VariantsCase{"LimitZero", "su", 0, {}}, VariantsCase{"NegativeLimit", "su", -1, {}},
                    VariantsCase{"Empty", "", 9, {}},
                    // A decomposed ş is an ş: it flips to s, and the rest of the word is kept as it was.
                    VariantsCase{"DecomposedLetter", "s\xCC\xA7u", 9, {"su", "s\xCC\xA7ü", "sü"}},
                    // An ş with a further accent is another character.
                    VariantsCase{"ExtraMark", "s\xCC\xA7\xCC\x81", 9, {}}),
    [](const testing::TestParamInfo<VariantsCase>& info) { return info.param.name; });

TEST(SpellingVariantsTest, ManyFlippablePositionsGiveSingleFlipsThenPairsInOrder) {
  // More flippable letters than a 64-bit mask could hold.
  const std::string word(100, 'c');
  const Strings variants = SpellingVariants::variants(word, 200);
  // Fatal on a mismatch, because the lines below index up to 199.
  ASSERT_EQ(variants.size(), 200u);
  for (std::size_t i = 0; i < 100; ++i)
    EXPECT_THAT(SpellingVariants::changedOffsets(word, variants[i]), ElementsAre(i));
  // Indices 0 to 99 are the single flips. The 99 pairs that include letter 0 fill 100 to 198, so
  // 199 is the first pair starting at letter 1.
  EXPECT_THAT(SpellingVariants::changedOffsets(word, variants[100]), ElementsAre(0u, 1u));
  EXPECT_THAT(SpellingVariants::changedOffsets(word, variants[198]), ElementsAre(0u, 99u));
  EXPECT_THAT(SpellingVariants::changedOffsets(word, variants[199]), ElementsAre(1u, 2u));
}

struct OffsetsCase {
  const char* name;
  std::string from, to;
  Offsets expected;
};

void PrintTo(const OffsetsCase& c, std::ostream* os) { *os << c.name; }

class ChangedOffsetsTest : public testing::TestWithParam<OffsetsCase> {};

TEST_P(ChangedOffsetsTest, ComparesCharacterByCharacter) {
  const OffsetsCase& c = GetParam();
  EXPECT_EQ(SpellingVariants::changedOffsets(c.from, c.to), c.expected);
}

// Only the length both words share is compared, whichever is longer: "abc" against "xb" reports 0
// and says nothing of the "c". A decomposed ş equals a composed one, so the last case reports just
// the ç at character 2.
INSTANTIATE_TEST_SUITE_P(Pairs, ChangedOffsetsTest,
                         testing::Values(OffsetsCase{"TwoChanged", "su", "şü", {0, 1}},
                                         OffsetsCase{"OneChanged", "kitap", "kıtap", {1}},
                                         OffsetsCase{"LongerTailIgnored", "ab", "abc", {}},
                                         OffsetsCase{"ShorterFirst", "abc", "xb", {0}},
                                         OffsetsCase{"Empty", "", "su", {}},
                                         // Positions count characters, not bytes or scalars.
                                         OffsetsCase{"AfterMultiByteCharacter", "şuc", "şüç", {1, 2}},
                                         OffsetsCase{"AfterDecomposedCharacter", "s\xCC\xA7uc", "şuç", {2}}),
                         [](const testing::TestParamInfo<OffsetsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dotaru
