#include <gtest/gtest.h>

#include "DotaruCore/InputMethodPlanner.h"

namespace dotaru {
namespace {

using Deletion = InputMethodSteps::Deletion;

struct Case {
  const char* name;
  TapAction action;
  KeyInput key;
  bool surroundingText;
  InputMethodSteps expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

InputMethodSteps steps(int deleteCount, Deletion deletion, std::string commit, bool passKey) {
  return {deleteCount, deletion, std::move(commit), passKey};
}

const TapAction correctOmer = TapAction::rewrite(4, "ömer", true);  // "omer" typed
const TapAction undoOmer = TapAction::rewrite(5, "omer", false);    // "ömer " on screen
constexpr auto surrounding = Deletion::surroundingText;
constexpr auto backspaces = Deletion::backspaceKeys;

class InputMethodPlannerTest : public testing::TestWithParam<Case> {};

TEST_P(InputMethodPlannerTest, Plans) {
  const Case& c = GetParam();
  EXPECT_EQ(InputMethodPlanner::plan(c.action, c.key, c.surroundingText), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InputMethodPlannerTest,
    testing::Values(
        // A rewrite deletes the word and commits it with the finishing character; the key is consumed.
        Case{"SpaceFinishesCorrection", correctOmer, KeyInput::text(" "), true, steps(4, surrounding, "ömer ", false)},
        Case{"PeriodFinishesCorrection", correctOmer, KeyInput::text("."), true, steps(4, surrounding, "ömer.", false)},
        Case{"WithoutSurroundingText", correctOmer, KeyInput::text(" "), false, steps(4, backspaces, "ömer ", false)},
        // Return passes after the corrected word, so the application acts on the right text.
        Case{"ReturnFinishesCorrection", correctOmer, KeyInput::text("\r"), true, steps(4, surrounding, "ömer", true)},
        Case{"ReturnWithoutSurroundingText", correctOmer, KeyInput::text("\r"), false,
             steps(4, backspaces, "ömer", true)},
        // Undo: Backspace gives back the word as typed and is consumed.
        Case{"UndoConsumesBackspace", undoOmer, KeyInput::backspace(), true, steps(5, surrounding, "omer", false)},
        Case{"UndoWithoutSurroundingText", undoOmer, KeyInput::backspace(), false, steps(5, backspaces, "omer", false)},
        // Nothing rewritten: a typed character is committed in the key's place where the client has
        // surrounding text; other keys pass.
        Case{"Letter", TapAction::pass(), KeyInput::text("a"), true, steps(0, surrounding, "a", false)},
        Case{"TurkishLetter", TapAction::pass(), KeyInput::text("ş"), true, steps(0, surrounding, "ş", false)},
        Case{"LetterWithoutSurroundingText", TapAction::pass(), KeyInput::text("a"), false,
             steps(0, backspaces, "", true)},
        Case{"UncorrectedSpace", TapAction::pass(), KeyInput::text(" "), true, steps(0, surrounding, " ", false)},
        Case{"UncorrectedReturn", TapAction::pass(), KeyInput::text("\r"), true, steps(0, surrounding, "", true)},
        Case{"Backspace", TapAction::pass(), KeyInput::backspace(), true, steps(0, surrounding, "", true)},
        Case{"ResetKey", TapAction::pass(), KeyInput::reset(), true, steps(0, surrounding, "", true)},
        // A rewrite on a key that types nothing still lets it through after the commit.
        Case{"RewriteOnResetKey", correctOmer, KeyInput::reset(), true, steps(4, surrounding, "ömer", true)}));

}  // namespace
}  // namespace dotaru
