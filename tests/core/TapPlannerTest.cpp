#include <ostream>

#include <gtest/gtest.h>

#include "DotaruCore/TapPlanner.h"

namespace dotaru {

void PrintTo(const TapSteps& steps, std::ostream* os) {
  *os << "{" << steps.backspaces << " Backspaces, \"" << steps.text << "\"" << (steps.copyKey ? ", copy" : "")
      << (steps.dropKey ? ", drop" : "") << "}";
}

namespace {

struct Case {
  const char* name;
  TapAction action;
  KeyInput key;
  bool keyDelivered;
  TapSteps expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

TapSteps steps(int backspaces, std::string text, bool copyKey, bool dropKey) {
  return {backspaces, std::move(text), copyKey, dropKey};
}

const TapAction correctOmer = TapAction::rewrite(4, "ömer", true);  // "omer" typed
const TapAction undoOmer = TapAction::rewrite(5, "omer", false);    // "ömer " on screen
const TapAction spellSlm = TapAction::rewrite(2, "elam", true);     // "slm" typed, "selam" meant
constexpr bool held = false, delivered = true;

class TapPlannerTest : public testing::TestWithParam<Case> {};

TEST_P(TapPlannerTest, Plans) {
  const Case& c = GetParam();
  EXPECT_EQ(TapPlanner::plan(c.action, c.key, c.keyDelivered), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TapPlannerTest,
    testing::Values(
        // A held key: the word is replaced as the engine says, then a copy of the key follows.
        Case{"HeldSpace", correctOmer, KeyInput::text(" "), held, steps(4, "ömer", true, true)},
        Case{"HeldReturn", correctOmer, KeyInput::text("\r"), held, steps(4, "ömer", true, true)},
        Case{"HeldUndo", undoOmer, KeyInput::backspace(), held, steps(5, "omer", false, true)},
        Case{"HeldUncorrectedKey", TapAction::pass(), KeyInput::text(" "), held, TapSteps::none()},
        // A delivered key is on screen after the word: deleted with it and typed again.
        Case{"DeliveredSpace", correctOmer, KeyInput::text(" "), delivered, steps(5, "ömer ", false, false)},
        Case{"DeliveredPeriod", correctOmer, KeyInput::text("."), delivered, steps(5, "ömer.", false, false)},
        Case{"DeliveredSpaceAfterLongerSpelling", spellSlm, KeyInput::text(" "), delivered,
             steps(3, "elam ", false, false)},
        // The delivered Backspace already deleted the blank after the corrected word.
        Case{"DeliveredUndo", undoOmer, KeyInput::backspace(), delivered, steps(4, "omer", false, false)},
        // The application may have acted on a delivered Return already.
        Case{"DeliveredReturn", correctOmer, KeyInput::text("\r"), delivered, TapSteps::none()},
        Case{"DeliveredKeyTypingNothing", correctOmer, KeyInput::reset(), delivered, TapSteps::none()},
        Case{"DeliveredUncorrectedKey", TapAction::pass(), KeyInput::text("a"), delivered, TapSteps::none()}));

struct TakeIn {
  const char* name;
  TapSteps before;
  TapAction answer;
  const char* character;
  std::optional<TapSteps> after;  // nothing: the character cannot be taken in
};

void PrintTo(const TakeIn& c, std::ostream* os) { *os << c.name; }

class TapPlannerTakeIn : public testing::TestWithParam<TakeIn> {};

TEST_P(TapPlannerTakeIn, TypesTheCharacterAgainAfterTheSteps) {
  const TakeIn& c = GetParam();
  TapSteps taken = c.before;
  const bool fits = TapPlanner::takeIn(taken, c.answer, KeyInput::text(c.character));
  EXPECT_EQ(fits, c.after.has_value());
  if (c.after) {
    EXPECT_EQ(taken, *c.after);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, TapPlannerTakeIn,
    testing::Values(
        TakeIn{"Letter", steps(5, "çok ", false, false), TapAction::pass(), "o", steps(6, "çok o", false, false)},
        // A word finished among the taken-in keys is corrected in the text typed again.
        TakeIn{"FinishesAWord", steps(9, "çok omer", false, false), correctOmer, " ",
               steps(10, "çok ömer ", false, false)},
        // Characters, not bytes or code points: é as e and a combining accent is one.
        TakeIn{"CombiningMark", steps(3, "ne\u0301", false, false), TapAction::rewrite(2, "ab", true), ".",
               steps(4, "ab.", false, false)},
        TakeIn{"AnswerReachesBeforeTheSteps", steps(3, "a ", false, false), TapAction::rewrite(4, "ömer", true),
               " ", std::nullopt}));

}  // namespace
}  // namespace dotaru
