#include <ostream>

#include <gtest/gtest.h>

#include "Dotaru/app/TextRewrite.h"

namespace dotaru {

void PrintTo(const TextRewrite::Edit& edit, std::ostream* out) {
  *out << "[" << edit.start << ", " << edit.end << ") -> \"" << edit.text << "\"";
}

namespace {

using Edit = TextRewrite::Edit;

struct Case {
  const char* name;
  const char* shown;
  const char* old;
  const char* replacement;
  const char* after;
  std::optional<Edit> edit;
};

const Case cases[] = {
    // Only what changes is replaced: the finishing key and what follows stay where they are.
    {"ChangedLettersOnly", "bir cok ", "cok ", "çok ", "", Edit{4, 5, "ç"}},
    {"SeveralApart", "nasilsin ", "nasilsin ", "nasılsın ", "", Edit{3, 7, "ılsı"}},
    // The application's autocorrect made a capital of the sentence's first letter: it stays one.
    {"KeepsTheApplicationsCapital", "Cok ", "cok ", "çok ", "", Edit{0, 1, "Ç"}},
    {"DottedCapitalI", "Iki ", "iki ", "ıki ", "", Edit{0, 1, "I"}},
    // Keys typed behind the word that the application already shows, all or some of them.
    {"AllKeysBehindShown", "cok o bir", "cok ", "çok ", "o bir", Edit{0, 1, "ç"}},
    {"SomeKeysBehindShown", "cok o b", "cok ", "çok ", "o b", Edit{0, 1, "ç"}},
    {"FirstKeysBehindShown", "cok o", "cok ", "çok ", "o bir", Edit{0, 1, "ç"}},
    {"NoKeyBehindShownYet", "cok ", "cok ", "çok ", "o bir", Edit{0, 1, "ç"}},
    // The undo after a Backspace: the Backspace already took the finishing key away.
    {"Undo", "Çok", "çok", "cok", "", Edit{0, 1, "C"}},
    {"UndoBeforeTheBackspaceIsTakenIn", "Çok ", "çok", "cok", "", std::nullopt},
    // The application has not taken in the finishing key yet: nothing to edit yet.
    {"FinishingKeyNotShownYet", "cok", "cok ", "çok ", "", std::nullopt},
    {"OtherText", "kitap ", "cok ", "çok ", "", std::nullopt},
    {"LongerSpelling", "slm ", "slm ", "selam ", "", Edit{1, 2, "ela"}},
    // The same letters again behind the word: what the application shows ends as expected.
    {"RepeatedWordBehind", "ev ev", "ev ", "ev ", "ev", Edit{3, 3, ""}},
    {"NothingChanges", "ev ", "ev ", "ev ", "", Edit{3, 3, ""}},
};

class TextRewritePlan : public testing::TestWithParam<Case> {};

TEST_P(TextRewritePlan, EditsTheShownText) {
  const Case& c = GetParam();
  EXPECT_EQ(TextRewrite::plan(c.shown, c.old, c.replacement, c.after), c.edit);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRewritePlan, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotaru
