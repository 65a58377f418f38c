/*
 * Checks how GlobalShortcuts ties names to key combinations, using a fake key grabber and an
 * in-memory store. define gives a name its default and tries to grab the combination in force,
 * which is a stored choice if there is a readable one. setCombination changes and stores the
 * choice, and resetCombination drops it again. Handlers added with onEvent run on a key down and a
 * key up, whether the press comes from the grabber or from press(). Several GlobalShortcuts built
 * on one store stand for successive runs of the program.
 */
#include <gtest/gtest.h>

#include "Dotaru/app/GlobalShortcuts.h"
#include "DotaruCore/MemoryStore.h"
#include "DotaruCore/StoredShortcut.h"
#include "tests/fake/FakeKeyGrabber.h"

namespace dotaru::fake {
namespace {

// The flags after the key are Ctrl, Alt, Super and Shift, in that order; the cases of the
// DisplayText test show each of them.
const KeyCombination ctrlAltSuper(const char* key) { return {key, true, true, true, false}; }
const KeyCombination ctrlShiftF5{"F5", true, false, false, true};

// Counts the events a shortcut delivers. The handler captures this, so a Counter must stay alive
// and in place for as long as a press can reach it.
struct Counter {
  int downs = 0, ups = 0;
  GlobalShortcuts::Handler handler() {
    return [this](GlobalShortcuts::Phase phase) { ++(phase == GlobalShortcuts::Phase::keyDown ? downs : ups); };
  }
};

TEST(GlobalShortcuts, RecordedAndClearedCombinationsSurviveARestart) {
  MemoryStore store;
  FakeKeyGrabber grabber;
  {
    // This block is the first run of the program: its end destroys shortcuts, while the store and
    // the grabber live on into the second run.
    GlobalShortcuts shortcuts(grabber, store);
    shortcuts.define("ignoreSelection", ctrlAltSuper("i"));
    shortcuts.define("spellingVariants", ctrlAltSuper("v"));
    shortcuts.setCombination("ignoreSelection", ctrlShiftF5);
    shortcuts.setCombination("spellingVariants", std::nullopt);
    EXPECT_FALSE(grabber.isGrabbed(ctrlAltSuper("i")));
  }
  EXPECT_FALSE(grabber.isGrabbed(ctrlShiftF5));  // given back when the program ends

  GlobalShortcuts shortcuts(grabber, store);
  // The same defaults are defined again, yet the stored choices win. A cleared shortcut therefore
  // has to be stored as cleared: if it merely left no entry, the default would come back here.
  shortcuts.define("ignoreSelection", ctrlAltSuper("i"));
  shortcuts.define("spellingVariants", ctrlAltSuper("v"));
  Counter ignore, variants;
  shortcuts.onEvent("ignoreSelection", ignore.handler());
  shortcuts.onEvent("spellingVariants", variants.handler());
  EXPECT_EQ(shortcuts.combination("ignoreSelection"), ctrlShiftF5);
  EXPECT_EQ(shortcuts.combination("spellingVariants"), std::nullopt);
  // Of the three combinations only Ctrl+Shift+F5 is still bound, so three presses give ignore one
  // down and one up, and variants nothing.
  for (const auto& combination : {ctrlAltSuper("i"), ctrlAltSuper("v"), ctrlShiftF5}) grabber.press(combination);
  EXPECT_EQ(ignore.downs, 1);
  EXPECT_EQ(ignore.ups, 1);
  EXPECT_EQ(variants.downs, 0);
}

TEST(GlobalShortcuts, AMissingOrUnreadableStoredValueMeansTheDefault) {
  for (const char* stored : {"", "not json", "[]", R"({"control":true})"}) {
    // Each round has its own store and grabber, so a value stored in one round cannot influence
    // the next. When stored is empty nothing is written, which covers the missing value.
    MemoryStore store;
    if (*stored) store.setData(StoredShortcut::storeKey("toggleDotaru"), stored);
    FakeKeyGrabber grabber;
    GlobalShortcuts shortcuts(grabber, store);
    shortcuts.define("toggleDotaru", ctrlAltSuper("g"));
    EXPECT_EQ(shortcuts.combination("toggleDotaru"), ctrlAltSuper("g")) << stored;
    EXPECT_TRUE(grabber.isGrabbed(ctrlAltSuper("g"))) << stored;
  }
}

TEST(GlobalShortcuts, ACombinationAnotherProgramHoldsIsUnavailableUntilAnotherIsRecorded) {
  MemoryStore store;
  FakeKeyGrabber grabber;
  // Has to be set before define, because define is what tries the grab and records the refusal.
  grabber.heldByOthers = {ctrlAltSuper("i")};
  GlobalShortcuts shortcuts(grabber, store);
  shortcuts.define("ignoreSelection", ctrlAltSuper("i"));
  EXPECT_TRUE(shortcuts.isUnavailable("ignoreSelection"));
  shortcuts.setCombination("ignoreSelection", ctrlAltSuper("j"));
  EXPECT_FALSE(shortcuts.isUnavailable("ignoreSelection"));
  shortcuts.setCombination("ignoreSelection", std::nullopt);
  EXPECT_FALSE(shortcuts.isUnavailable("ignoreSelection"));  // nothing to hold
}

TEST(GlobalShortcuts, ARefusedCombinationIsAskedForAgainOnceTheOtherProgramLetsGo) {
  MemoryStore store;
  FakeKeyGrabber grabber;
  grabber.heldByOthers = {ctrlAltSuper("i"), ctrlAltSuper("v")};
  GlobalShortcuts shortcuts(grabber, store);
  shortcuts.define("ignoreSelection", ctrlAltSuper("i"));
  shortcuts.define("spellingVariants", ctrlAltSuper("v"));
  EXPECT_FALSE(shortcuts.retryGrab("ignoreSelection"));  // still held
  EXPECT_TRUE(shortcuts.isUnavailable("ignoreSelection"));

  grabber.heldByOthers.clear();
  // The return value tells whether the combination is now held. Success also ends the unavailable
  // state, without the combination being set again.
  EXPECT_TRUE(shortcuts.retryGrab("ignoreSelection"));
  EXPECT_FALSE(shortcuts.isUnavailable("ignoreSelection"));
  // Recording the same combination again asks again too.
  shortcuts.setCombination("spellingVariants", ctrlAltSuper("v"));
  EXPECT_FALSE(shortcuts.isUnavailable("spellingVariants"));

  shortcuts.setCombination("spellingVariants", std::nullopt);
  EXPECT_FALSE(shortcuts.retryGrab("spellingVariants"));  // nothing to grab
}

TEST(GlobalShortcuts, ResetGoesBackToTheDefaultAndForgetsTheChoice) {
  MemoryStore store;
  FakeKeyGrabber grabber;
  {
    GlobalShortcuts shortcuts(grabber, store);
    shortcuts.define("ignoreSelection", ctrlAltSuper("i"));
    shortcuts.setCombination("ignoreSelection", ctrlShiftF5);
    // The default stays readable while another choice is in force, so a reset knows where to go
    // back to.
    EXPECT_EQ(shortcuts.defaultCombination("ignoreSelection"), ctrlAltSuper("i"));
    shortcuts.resetCombination("ignoreSelection");
    EXPECT_EQ(shortcuts.combination("ignoreSelection"), ctrlAltSuper("i"));
    EXPECT_TRUE(grabber.isGrabbed(ctrlAltSuper("i")));
    EXPECT_FALSE(grabber.isGrabbed(ctrlShiftF5));
    EXPECT_FALSE(store.data(StoredShortcut::storeKey("ignoreSelection")).has_value());
  }
  // A later default applies: nothing of the old choice is kept.
  GlobalShortcuts shortcuts(grabber, store);
  shortcuts.define("ignoreSelection", ctrlAltSuper("y"));
  EXPECT_EQ(shortcuts.combination("ignoreSelection"), ctrlAltSuper("y"));
}

TEST(GlobalShortcuts, NameUsingACombinationLooksPastTheAskingName) {
  MemoryStore store;
  FakeKeyGrabber grabber;
  GlobalShortcuts shortcuts(grabber, store);
  shortcuts.define("ignoreSelection", ctrlAltSuper("i"));
  shortcuts.define("spellingVariants", ctrlAltSuper("v"));
  EXPECT_EQ(shortcuts.nameUsing(ctrlAltSuper("i"), "spellingVariants"), "ignoreSelection");
  // The asking name is left out of the search, so a name is not reported as being in conflict with
  // itself.
  EXPECT_EQ(shortcuts.nameUsing(ctrlAltSuper("i"), "ignoreSelection"), std::nullopt);
  EXPECT_EQ(shortcuts.nameUsing(ctrlShiftF5, "spellingVariants"), std::nullopt);
}

TEST(GlobalShortcuts, NamesSharingACombinationBothFireAndKeepItUntilTheLastLetsGo) {
  MemoryStore store;
  FakeKeyGrabber grabber;
  GlobalShortcuts shortcuts(grabber, store);
  shortcuts.define("ignoreSelection", ctrlAltSuper("i"));
  shortcuts.define("spellingVariants", ctrlAltSuper("i"));
  Counter ignore, variants;
  shortcuts.onEvent("ignoreSelection", ignore.handler());
  shortcuts.onEvent("spellingVariants", variants.handler());
  grabber.press(ctrlAltSuper("i"));
  EXPECT_EQ(ignore.downs + variants.downs, 2);

  // Only one of the two names moves away. The grab on the old combination must outlast this, since
  // spellingVariants still depends on it.
  shortcuts.setCombination("ignoreSelection", ctrlAltSuper("k"));
  EXPECT_TRUE(grabber.isGrabbed(ctrlAltSuper("i")));
  grabber.press(ctrlAltSuper("i"));
  // The shared press gave each name one down. The second press reaches only spellingVariants, so
  // it goes from 1 to 2 while ignore stays at 1.
  EXPECT_EQ(variants.downs, 2);
  EXPECT_EQ(ignore.downs, 1);

  shortcuts.setCombination("spellingVariants", std::nullopt);
  EXPECT_FALSE(grabber.isGrabbed(ctrlAltSuper("i")));
}

// Where no program can grab keys the input method hears the press: the same handlers run, once,
// also for a combination the desktop refused; a press the grab holds down is not run again.
TEST(GlobalShortcuts, PressesHeardElsewhereRunTheHandlersOfTheName) {
  MemoryStore store;
  FakeKeyGrabber grabber;
  GlobalShortcuts shortcuts(grabber, store);
  shortcuts.define("ignoreSelection", ctrlAltSuper("i"));
  shortcuts.define("spellingVariants", std::nullopt);
  Counter ignore, variants;
  shortcuts.onEvent("ignoreSelection", ignore.handler());
  shortcuts.onEvent("spellingVariants", variants.handler());

  // One call stands for a whole press: it delivers both the down and the up.
  shortcuts.press("ignoreSelection");
  EXPECT_EQ(std::pair(ignore.downs, ignore.ups), std::pair(1, 1));

  grabber.report(ctrlAltSuper("i"), GlobalShortcuts::Phase::keyDown);
  // The grabber has reported the key as down but not yet as up, so this call adds nothing. The
  // reported down and up alone take both counts from 1 to 2.
  shortcuts.press("ignoreSelection");
  grabber.report(ctrlAltSuper("i"), GlobalShortcuts::Phase::keyUp);
  EXPECT_EQ(std::pair(ignore.downs, ignore.ups), std::pair(2, 2));

  grabber.heldByOthers = {ctrlShiftF5};
  // The grabber refuses this combination, but the name keeps it, so the press below still runs the
  // handler and takes downs from 2 to 3.
  shortcuts.setCombination("ignoreSelection", ctrlShiftF5);
  shortcuts.press("ignoreSelection");
  EXPECT_EQ(ignore.downs, 3);

  shortcuts.press("spellingVariants");  // cleared
  shortcuts.press("unknown");
  EXPECT_EQ(variants.downs, 0);
}

TEST(GlobalShortcuts, DisplayText) {
  struct Case {
    KeyCombination combination;
    const char* text;
  };
  // Modifiers are written in the order Ctrl, Shift, Alt, Super, although Shift is the last flag of
  // the combination: Tab with Ctrl, Alt and Shift reads Ctrl+Shift+Alt+Tab. Key names get a
  // capital first letter, so g becomes G and space becomes Space.
  const Case cases[] = {
      {ctrlAltSuper("g"), "Ctrl+Alt+Super+G"},
      {ctrlShiftF5, "Ctrl+Shift+F5"},
      {{"space", false, true, false, false}, "Alt+Space"},
      {{"v", false, false, true, false}, "Super+V"},
      {{"1", true, false, false, false}, "Ctrl+1"},
      {{"Tab", true, true, false, true}, "Ctrl+Shift+Alt+Tab"},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobalShortcuts::displayText(c.combination), c.text);
}

}  // namespace
}  // namespace dotaru::fake
