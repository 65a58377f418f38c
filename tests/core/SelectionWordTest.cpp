/*
 * Tests what SelectionWord makes of selected text. One table checks which selections count as a
 * single word once their ends are trimmed. The other checks when that word may be replaced in
 * place and when a plain-letter form can be offered instead, both of which are stricter than
 * finding the word.
 */
#include <gtest/gtest.h>

#include "DotaruCore/SelectionWord.h"

namespace dotaru {
namespace {

using Result = std::optional<std::string>;

// An empty optional means the selection is not one word. Punctuation is not trimmed like blanks:
// "evet," is refused outright, while a hyphen inside a word is accepted.
struct WordCase {
  std::string selection;
  Result word;
};

class SelectionWordFrom : public testing::TestWithParam<WordCase> {};

TEST_P(SelectionWordFrom, TrimsAndAcceptsOnlyOneWord) {
  EXPECT_EQ(SelectionWord::word(GetParam().selection), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionWordFrom,
                         testing::Values(WordCase{"nasılsın\n", "nasılsın"},
                                         WordCase{" \tsu\u00A0", "su"},  // no-break space is trimmed too
                                         WordCase{"iki kelime", std::nullopt},
                                         WordCase{"iki\u00A0kelime", std::nullopt},
                                         WordCase{"   ", std::nullopt},
                                         WordCase{"", std::nullopt},
                                         WordCase{"evet,", std::nullopt},
                                         WordCase{"it's", std::nullopt},
                                         WordCase{"kültür-sanat", "kültür-sanat"}));

// The two results are separate: a word can be replaceable and still have no restoration.
struct ReplaceCase {
  std::string selection;
  bool canReplace;
  Result replaceable;
  Result restoration;
};

class SelectionWordReplace : public testing::TestWithParam<ReplaceCase> {};

// "su " would trim to a word, but the selection is more than that word, so both results are empty
// even with the flag set.
TEST_P(SelectionWordReplace, NeedsTheFlagAndNothingToTrim) {
  const auto& c = GetParam();
  EXPECT_EQ(SelectionWord::replaceable(c.selection, c.canReplace), c.replaceable);
  EXPECT_EQ(SelectionWord::restoration(c.selection, c.canReplace), c.restoration);
}

// A restoration appears when the plain form differs from the selection: "Işık" gives "Isik", with
// its capital kept, while "su" and "kitap" are already plain and give none.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionWordReplace,
                         testing::Values(ReplaceCase{"su", true, "su", std::nullopt},
                                         ReplaceCase{"su", false, std::nullopt, std::nullopt},
                                         ReplaceCase{"su ", true, std::nullopt, std::nullopt},
                                         ReplaceCase{"\nşu", true, std::nullopt, std::nullopt},
                                         ReplaceCase{"nasılsın", true, "nasılsın", "nasilsin"},
                                         ReplaceCase{"nasılsın", false, std::nullopt, std::nullopt},
                                         ReplaceCase{"Işık", true, "Işık", "Isik"},
                                         ReplaceCase{"kitap", true, "kitap", std::nullopt},
                                         ReplaceCase{"ne haber", true, std::nullopt, std::nullopt}));

}  // namespace
}  // namespace dotaru
