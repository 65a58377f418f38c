#include "DotaruCore/TextBeforeCaret.h"

#include <gtest/gtest.h>

namespace dotaru {
namespace {

struct Edit {
  const char* typed;
  int erased;
  bool inCharacters;
  const char* left;  // nullptr: more was erased than known
};

class TextBeforeCaretEdit : public testing::TestWithParam<Edit> {};

TEST_P(TextBeforeCaretEdit, LeavesTheTextBeforeTheCaret) {
  const Edit& edit = GetParam();
  TextBeforeCaret text;
  text.type(edit.typed);
  const bool known = edit.inCharacters ? text.eraseCharacters(edit.erased) : text.eraseCodePoints(edit.erased);
  EXPECT_EQ(known, edit.left != nullptr);
  EXPECT_EQ(text.text(), edit.left ? edit.left : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBeforeCaretEdit,
                         testing::Values(Edit{"nasılsın", 3, false, "nasıl"}, Edit{"nasılsın", 3, true, "nasıl"},
                                         Edit{"ok 👍🏽", 1, true, "ok "},  // one character, two code points
                                         Edit{"ok 👍🏽", 1, false, "ok 👍"},
                                         Edit{"e\u0301", 1, true, ""},  // e and a combining accent
                                         Edit{"abc", 0, false, "abc"}, Edit{"ab", 3, false, nullptr},
                                         Edit{"ab", 3, true, nullptr}, Edit{"", 1, true, nullptr}));

TEST(TextBeforeCaret, KeepsOnlyItsLastCodePoints) {
  TextBeforeCaret text(4);
  text.type("çalışıyor");
  EXPECT_EQ(text.text(), "ıyor");
  text.type("ş");
  EXPECT_EQ(text.text(), "yorş");
}

TEST(TextBeforeCaret, ConvertsCharactersToCodePoints) {
  TextBeforeCaret text;
  text.type("tamam 👍🏽");
  EXPECT_EQ(text.codePointsOfLastCharacters(2), 3);
  EXPECT_EQ(text.codePointsOfLastCharacters(7), 8);
  EXPECT_EQ(text.codePointsOfLastCharacters(8), std::nullopt);
  EXPECT_EQ(text.lastCharacters(2), " 👍🏽");
  EXPECT_EQ(text.lastCharacters(20), "tamam 👍🏽");
}

}  // namespace
}  // namespace dotaru
