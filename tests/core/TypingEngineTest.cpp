#include <gtest/gtest.h>

#include "DotaruCore/Text.h"
#include "DotaruCore/TypingEngine.h"
#include "tests/core/FakeWordCheck.h"

namespace dotaru {
// Stands in the type's own namespace so that GoogleTest finds it when an expectation fails.
void PrintTo(const KeyOutcome& o, std::ostream* os) {
  if (o.action.isRewrite())
    *os << "rewrite(" << o.action.deleteCount << ", \"" << o.action.insert << "\", " << o.action.forwardKey << ")";
  else
    *os << "pass";
  if (o.undoneWord) *os << " undone \"" << *o.undoneWord << "\"";
}
}  // namespace dotaru

using dotaru::KeyInput;
using dotaru::KeyOutcome;
using dotaru::TapAction;
using dotaru::TypingEngine;

namespace {

class TypingEngineTest : public ::testing::Test {
 protected:
  TypingEngine engine{dotaru::Deasciifier(dotaru::PatternTable::shared())};

  // Types each character; returns the outcome of the last key.
  KeyOutcome type(std::string_view text) {
    KeyOutcome last;
    // Splits by character, not by byte, so a letter with its combining mark arrives as one key.
    // Empty text sends nothing and returns the default outcome, which equals pass.
    for (const auto& c : dotaru::text::characters(text)) last = engine.handle(KeyInput::text(c));
    return last;
  }
  KeyOutcome backspace() { return engine.handle(KeyInput::backspace()); }

  void setSpellings(dotaru::SpellingMap spellings) {
    engine.spellings = std::make_shared<const dotaru::SpellingMap>(std::move(spellings));
  }
  void setIgnored(dotaru::WordSet ignored) {
    engine.ignoredWords = std::make_shared<const dotaru::WordSet>(std::move(ignored));
  }
};

// The arguments are the characters to delete before the cursor, the text to insert there, and
// whether the key itself still goes through afterwards.
KeyOutcome rewrite(int deleteCount, std::string insert, bool forwardKey,
                   std::optional<std::string> undone = std::nullopt) {
  return {TapAction::rewrite(deleteCount, std::move(insert), forwardKey), std::move(undone)};
}

const KeyOutcome pass{};

}  // namespace

TEST_F(TypingEngineTest, CorrectsAWordWhenABlankFinishesIt) {
  EXPECT_EQ(type("nasilsin"), pass);
  // The shared start "nas" stays, so only "ilsin" is deleted. The blank is not in the text yet and
  // is forwarded after the insertion.
  EXPECT_EQ(type(" "), rewrite(5, "ılsın", true));
  // The corrected word is the next word's left context.
  EXPECT_EQ(type("omer "), rewrite(4, "ömer", true));
}

TEST_F(TypingEngineTest, BackspaceRightAfterACorrectionUndoesIt) {
  type("nasilsin ");
  // Now the blank is in the text: five letters of "ılsın" plus the blank make 6 deletions. The
  // backspace is consumed, leaving "nasilsin" with no blank after it.
  EXPECT_EQ(backspace(), rewrite(6, "ilsin", false, "nasilsin"));
  // The restored word is left as typed when it is finished again.
  EXPECT_EQ(type(" "), pass);
  // The left text lost the corrected word: the next word is decided without it.
  EXPECT_EQ(type("omer "), rewrite(4, "ömer", true));
}

// Each input in between must clear the stored undo, otherwise the backspace would delete text at
// the wrong place.
TEST_F(TypingEngineTest, AnyOtherInputDropsTheUndo) {
  for (const KeyInput& between : {KeyInput::text("a"), KeyInput::text(" "), KeyInput::reset()}) {
    engine.reset();
    type("nasilsin ");
    engine.handle(between);
    EXPECT_EQ(backspace(), pass);
  }
}

TEST_F(TypingEngineTest, ReturnRewritesButCannotBeUndone) {
  type("nasilsin");
  EXPECT_EQ(type("\r"), rewrite(5, "ılsın", true));
  EXPECT_EQ(backspace(), pass);
}

TEST_F(TypingEngineTest, EmptyWordsAndUnchangedWordsPass) {
  EXPECT_EQ(type(" "), pass);
  EXPECT_EQ(type("  "), pass);
  EXPECT_EQ(type("kitap "), pass);
  EXPECT_EQ(backspace(), pass);  // no undo was stored
}

// The question mark finishes the word, so the exclamation mark finds an empty one and passes.
TEST_F(TypingEngineTest, TwoBoundariesFinishOneWord) {
  EXPECT_EQ(type("nasilsin?"), rewrite(5, "ılsın", true));
  EXPECT_EQ(type("!"), pass);
}

TEST_F(TypingEngineTest, ResetForgetsTheWordTypedSoFar) {
  type("nasil");
  engine.handle(KeyInput::reset());
  EXPECT_EQ(type("sin "), pass);  // "sin" alone needs no change
}

// The x is removed before the blank arrives, so the word is corrected as if it had never been
// typed.
TEST_F(TypingEngineTest, BackspaceShortensTheWordThenTheLeftText) {
  type("nasilsinx");
  backspace();
  EXPECT_EQ(type(" "), rewrite(5, "ılsın", true));
  type("x");
  backspace();
  backspace();  // removes the blank after the corrected word
  EXPECT_EQ(type("x"), pass);
}

// Spellings are consulted before the ignored words and before the length rule, which is why the
// single letter "S" is replaced. Lookup ignores case, and the result follows the typed case: "Slm"
// keeps its S and gets "elam". "NAPIYORSUN" is already what "napıyorsun" gives in Turkish
// capitals, so nothing changes.
TEST_F(TypingEngineTest, SpellingsWinAndTakeTheCaseOfTheTypedWord) {
  setSpellings({{"napiyorsun", "napıyorsun"}, {"slm", "selam"}, {"nbr", "ne haber"}, {"s", "şey"}});
  setIgnored({"napiyorsun", "slm"});
  const std::tuple<const char*, KeyOutcome> cases[] = {
      {"napiyorsun ", rewrite(7, "ıyorsun", true)},
      {"Napiyorsun ", rewrite(7, "ıyorsun", true)},
      {"NAPIYORSUN ", pass},  // already the upper-cased spelling
      {"slm ", rewrite(2, "elam", true)},
      {"Slm ", rewrite(2, "elam", true)},
      {"nbr ", rewrite(2, "e haber", true)},
      {"S ", rewrite(1, "Şey", true)},
  };
  for (const auto& [typed, expected] : cases) {
    engine.reset();
    EXPECT_EQ(type(typed), expected) << typed;
  }
}

// Covers both reasons for leaving a word alone: the ignored set, matched in any case, and the
// word's form, including a single letter.
TEST_F(TypingEngineTest, IgnoredAndCodeLikeWordsAreLeftAlone) {
  setIgnored({"istanbul"});
  for (const char* typed : {"Istanbul ", "ISTANBUL ", "usr/bin ", "ogrenci2 ", "--force ", "o "}) {
    engine.reset();
    EXPECT_EQ(type(typed), pass) << typed;
  }
}

TEST_F(TypingEngineTest, UndoOfALongerCorrectionEmptiesTheLeftText) {
  setSpellings({{"nbr", "ne haber arkadasim"}});
  type("nbr ");
  // The replacement has 18 characters and shares its "n" with the typed word. Undoing removes the
  // other 17 and the blank, then puts back "br".
  EXPECT_EQ(backspace(), rewrite(18, "br", false, "nbr"));
  EXPECT_EQ(type(" "), pass);
}

TEST_F(TypingEngineTest, CombiningMarksCountAsPartOfOneCharacter) {
  EXPECT_EQ(type("c\xCC\xA7ok guzel "), rewrite(4, "üzel", true));
  // A word canonically equal to its spelling is not rewritten.
  engine.reset();
  setSpellings({{"cok", "çok"}});
  EXPECT_EQ(type("c\xCC\xA7ok "), pass);
  // Deletions count characters, not bytes or scalars.
  setSpellings({{"ae\xCC\x81", "ax"}});
  // The e and its accent are three bytes and two scalars but one character, so a single deletion
  // removes both and the "a" stays.
  EXPECT_EQ(type("ae\xCC\x81 "), rewrite(1, "x", true));
}

namespace {

// The word check at work on the deasciifier's words, with dictionaries of a few words each.
class TypingEngineWordCheck : public TypingEngineTest {
 protected:
  TypingEngineWordCheck() { engine.wordChooser = chooser; }

  dotaru::test::FakeWordCheck turkish{"ızgara", "açar", "kısmi", "Türkiye"};
  dotaru::test::FakeWordCheck english{"Apache"};
  std::shared_ptr<const dotaru::WordChooser> chooser =
      std::make_shared<const dotaru::WordChooser>(turkish, &english, nullptr);
};

struct CheckedWord {
  const char* typed;  // a word and the key that finishes it
  KeyOutcome exact;   // without the check
  KeyOutcome checked;
};

class TypingEngineWordCheckCases : public TypingEngineWordCheck,
                                   public ::testing::WithParamInterface<CheckedWord> {};

TEST_P(TypingEngineWordCheckCases, ChecksTheDeasciifiersWord) {
  const CheckedWord& c = GetParam();
  EXPECT_EQ(type(c.typed), c.checked) << c.typed;
  engine.reset();
  engine.wordChooser = nullptr;
  EXPECT_EQ(type(c.typed), c.exact) << c.typed << " without the check";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypingEngineWordCheckCases,
    ::testing::Values(
        // Words the patterns miss.
        CheckedWord{"izgara ", pass, rewrite(6, "ızgara", true)},
        CheckedWord{"acar.", pass, rewrite(3, "çar", true)},
        // A wrong guess of the patterns mended: only the changed tail is rewritten.
        CheckedWord{"kismi ", rewrite(4, "ısmı", true), rewrite(4, "ısmi", true)},
        // English words and acronyms come out as typed.
        CheckedWord{"Apache ", rewrite(3, "çhe", true), pass}, CheckedWord{"URL ", rewrite(3, "ÜRL", true), pass}));

TEST_F(TypingEngineWordCheck, TheUsersWordsComeFirst) {
  setSpellings({{"izgara", "izgarâ"}});
  setIgnored({"acar"});
  EXPECT_EQ(type("izgara "), rewrite(1, "â", true));
  EXPECT_EQ(type("acar "), pass);
}

TEST_F(TypingEngineWordCheck, BackspaceGivesBackWhatWasTyped) {
  EXPECT_EQ(type("izgara "), rewrite(6, "ızgara", true));
  EXPECT_EQ(backspace(), rewrite(7, "izgara", false, "izgara"));
  // The word stays as typed when it is finished again.
  EXPECT_EQ(type(" "), pass);
}

TEST_F(TypingEngineWordCheck, EachKeyCarriesTheCheckAsItIsNow) {
  const auto none = std::make_shared<const dotaru::WordSet>();
  const auto noSpellings = std::make_shared<const dotaru::SpellingMap>();
  for (const auto& c : dotaru::text::characters("izgara "))
    engine.handle(KeyInput::text(c), none, noSpellings, nullptr);
  EXPECT_EQ(engine.wordChooser, nullptr);
  KeyOutcome last;
  for (const auto& c : dotaru::text::characters("izgara "))
    last = engine.handle(KeyInput::text(c), none, noSpellings, chooser);
  EXPECT_EQ(last, rewrite(6, "ızgara", true));
}

}  // namespace
