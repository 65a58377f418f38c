#include <gtest/gtest.h>

#include "DotaruCore/ShortcutNames.h"
#include "tests/app/LaunchedApp.h"

namespace dotaru::fake {
namespace {

using namespace std::chrono_literals;
namespace Names = ShortcutNames;

class SelectionShortcutsTest : public testing::Test {
 protected:
  // Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, not the
  // test that called it.
  void selectIn(const std::string& text, const std::string& part) {
    app.editor->field.setText(text);
    ASSERT_TRUE(app.editor->field.select(part));
  }
  // Two seconds lie well past the one second after which held modifiers make a shortcut give up,
  // so the outcome is settled on return. Tests that look at a moment in between call app.press and
  // advance the time themselves.
  void press(const std::string& name) {
    app.press(name);
    app.desktop.scheduler.advance(2s);
  }
  // Keys are in lower case and without Turkish letters: şu is looked up as su.
  bool ignored(const std::string& key) { return app.settings().ignoredWords()->contains(key); }
  FakeVariantMenu& menu() { return *app.parts.menu; }
  int beeps() const { return app.desktop.beeps; }
  int flashes() const { return app.parts.status->flashes; }

  LaunchedApp app;
};

// The undone word is matched by its key, so the noted Su goes when şu is ignored, while kitap
// stays. The selection is typed back in plain letters, and success shows as one flash without a
// beep.
TEST_F(SelectionShortcutsTest, IgnoreGivesBackWhatWasTyped) {
  app.model().noteUndone("Su");
  app.model().noteUndone("kitap");
  selectIn("bir şu al", "şu");
  press(Names::ignoreSelection);
  EXPECT_TRUE(ignored("su"));
  EXPECT_EQ(app.model().recentlyUndone(), std::vector<std::string>{"kitap"});
  EXPECT_EQ(app.text(), "bir su al");
  EXPECT_EQ(flashes(), 1);
  EXPECT_EQ(beeps(), 0);
}

// Ignoring a word also removes the spelling stored for it, so the settings do not hold two
// opposite wishes for su.
TEST_F(SelectionShortcutsTest, IgnoreDropsTheWordsSpelling) {
  app.settings().setSpelling("şu", "su");
  selectIn("şu", "şu");
  press(Names::ignoreSelection);
  EXPECT_TRUE(app.settings().spellings()->empty());
  EXPECT_TRUE(ignored("su"));
}

struct IgnoreCase {
  const char* name;
  const char* text;
  const char* selected;
  // The editor does not report its selection, so the word has to be read another way. It can still
  // be ignored, but nothing is typed into the text.
  bool readPublished;
  const char* ignoredKey;  // nothing ignored: a beep
  const char* textAfter;
};

// The word is found with blanks around it, yet the text is left alone: " şu " ignores su and keeps
// şu. A comma is not stripped like that, so "evet," is refused, as are two words.
const IgnoreCase ignoreCases[] = {
    {"NothingToGiveBack", "merhaba dünya", "merhaba", false, "merhaba", "merhaba dünya"},
    {"ReadPublishedTypesNothing", "bir şu al", "şu", true, "su", "bir şu al"},
    {"BlanksAroundTypeNothing", "bir şu al", " şu ", false, "su", "bir şu al"},
    {"TwoWordsBeep", "iki kelime", "iki kelime", false, nullptr, "iki kelime"},
    {"PunctuationBeeps", "evet, tamam", "evet,", false, nullptr, "evet, tamam"},
};

TEST_F(SelectionShortcutsTest, IgnoreCases) {
  for (const IgnoreCase& c : ignoreCases) {
    SCOPED_TRACE(c.name);
    LaunchedApp fresh;
    fresh.editor->field.setText(c.text);
    ASSERT_TRUE(fresh.editor->field.select(c.selected));
    fresh.editor->reportsSelection = !c.readPublished;
    fresh.press(Names::ignoreSelection);
    fresh.desktop.scheduler.advance(2s);

    EXPECT_EQ(fresh.editor->field.text(), c.textAfter);
    EXPECT_EQ(fresh.desktop.beeps, c.ignoredKey ? 0 : 1);
    EXPECT_EQ(fresh.parts.status->flashes, c.ignoredKey ? 1 : 0);
    if (c.ignoredKey) EXPECT_EQ(*fresh.settings().ignoredWords(), WordSet{c.ignoredKey});
    else EXPECT_TRUE(fresh.settings().ignoredWords()->empty());
  }
}

// setText leaves nothing selected, so there is no word to prepare and the dictionary stays closed.
TEST_F(SelectionShortcutsTest, NoSelectionBeeps) {
  app.editor->field.setText("kitap");
  press(Names::addSpellingForSelection);
  EXPECT_EQ(beeps(), 1);
  EXPECT_TRUE(app.parts.windows->shown.empty());
}

// After "omer " became "ömer ", a Backspace would undo the correction. Once a shortcut has typed
// over the word, that memory no longer fits the text, so Backspace must be a plain one: it deletes
// the r before the caret, giving "ome ", and no undo is noted.
TEST_F(SelectionShortcutsTest, TypingOverTheSelectionForgetsTheTypingContext) {
  for (const std::string& name : {Names::ignoreSelection, Names::spellingVariants}) {
    SCOPED_TRACE(name);
    LaunchedApp fresh;
    fresh.desktop.type("omer ");  // a correction that Backspace could undo
    fresh.editor->field.select("ömer");
    fresh.press(name);
    fresh.desktop.scheduler.advance(2s);
    // Only the variants shortcut opens a menu; its first entry for ömer is omer, so both shortcuts
    // arrive at the same text.
    if (fresh.parts.menu->isOpen()) fresh.parts.menu->choose(0);
    ASSERT_EQ(fresh.editor->field.text(), "omer ");
    fresh.desktop.type("\b");
    EXPECT_EQ(fresh.editor->field.text(), "ome ");
    EXPECT_TRUE(fresh.model().recentlyUndone().empty());
  }
}

// The draft pairs the key sirket with the word exactly as selected, capital included.
TEST_F(SelectionShortcutsTest, AddSpellingOpensTheDictionaryWithTheWordPrepared) {
  selectIn("Şirket toplantısı", "Şirket");
  press(Names::addSpellingForSelection);
  EXPECT_EQ(app.model().spellingDraft(), (AppModel::SpellingDraft{"sirket", "Şirket", 1}));
  EXPECT_EQ(app.parts.windows->shown, std::vector{Section::dictionary});
}

TEST_F(SelectionShortcutsTest, OtherSpellingReplacesTheSelection) {
  selectIn("bir su al", "su");
  press(Names::spellingVariants);
  ASSERT_TRUE(menu().isOpen());
  EXPECT_TRUE(VariantMenu::isShowing);
  EXPECT_EQ(menu().word(), "su");
  // Both letters of su have a second form, which makes 2 x 2 = 4 spellings; the selected one is
  // left out and three remain. The first letter changes fastest, so entry 0 is şu.
  EXPECT_EQ(menu().variants(), (std::vector<std::string>{"şu", "sü", "şü"}));
  menu().choose(0);
  EXPECT_FALSE(VariantMenu::isShowing);
  EXPECT_EQ(app.text(), "bir şu al");
  EXPECT_EQ(beeps(), 0);
}

// Typing replaces what is selected when it is typed: another selection made meanwhile is not
// the word picked for, so nothing is typed over it.
TEST_F(SelectionShortcutsTest, OtherSpellingReplacesNothingWhenTheSelectionChanged) {
  struct Case {
    const char* name;
    // Runs between the opening of the menu and the choice, the time in which a user could click
    // elsewhere.
    void (*change)(FakeField&);
  };
  const Case cases[] = {
      {"OtherWord", [](FakeField& field) { field.select("al"); }},
      {"NoSelection", [](FakeField& field) { field.placeCaret(0); }},
      {"TextChanged", [](FakeField& field) {
         field.setText("bir su daha al");
         field.select("daha");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchedApp fresh;
    fresh.editor->field.setText("bir su al");
    ASSERT_TRUE(fresh.editor->field.select("su"));
    fresh.press(Names::spellingVariants);
    fresh.desktop.scheduler.advance(2s);
    ASSERT_TRUE(fresh.parts.menu->isOpen());
    c.change(fresh.editor->field);
    // Taken after the change, since the last case replaces the text itself.
    const std::string before = fresh.editor->field.text();
    fresh.parts.menu->choose(0);
    EXPECT_EQ(fresh.editor->field.text(), before);
    // Equal text alone could hide keys that were sent without effect, so the queue of posted
    // events has to be empty too.
    EXPECT_TRUE(fresh.desktop.posted.empty());
    EXPECT_EQ(fresh.desktop.beeps, 1);
  }
}

TEST_F(SelectionShortcutsTest, DismissedMenuChangesNothing) {
  selectIn("bir su al", "su");
  press(Names::spellingVariants);
  menu().dismiss();
  EXPECT_FALSE(VariantMenu::isShowing);
  EXPECT_EQ(app.text(), "bir su al");
}

// Presses made while the menu is open are dropped, not queued: none of the three acts after the
// choice, and none of them beeps.
TEST_F(SelectionShortcutsTest, PressesWhileTheMenuIsOpenDoNothing) {
  selectIn("bir su al", "su");
  press(Names::spellingVariants);
  press(Names::spellingVariants);
  press(Names::ignoreSelection);
  press(Names::addSpellingForSelection);
  EXPECT_EQ(menu().timesShown(), 1);
  menu().choose(0);
  app.desktop.scheduler.advance(2s);
  EXPECT_EQ(menu().timesShown(), 1);  // the dropped press does not come back
  EXPECT_FALSE(menu().isOpen());
  EXPECT_TRUE(app.settings().ignoredWords()->empty());
  EXPECT_TRUE(app.parts.windows->shown.empty());
  EXPECT_EQ(beeps(), 0);

  // Once closed, the shortcut works again.
  app.editor->field.select("şu");
  press(Names::spellingVariants);
  EXPECT_EQ(menu().timesShown(), 2);
  // Closes the menu again, since the isShowing flag outlives this test's app.
  menu().dismiss();
}

struct VariantBeep {
  const char* name;
  const char* text;
  const char* selected;
  bool readPublished;
};

// The first two cases are good enough for ignoring a word but not for offering spellings, whose
// result has to replace the selection. In bak no letter has a second form, so the menu would be
// empty.
const VariantBeep variantBeeps[] = {
    {"ReadPublished", "bir su al", "su", true},
    {"BlanksAround", "bir su al", " su ", false},
    {"NoOtherSpelling", "bak", "bak", false},
    {"TwoWords", "bir su", "bir su", false},
};

TEST_F(SelectionShortcutsTest, OtherSpellingsBeepWhenNothingCanBeOffered) {
  for (const VariantBeep& c : variantBeeps) {
    SCOPED_TRACE(c.name);
    LaunchedApp fresh;
    fresh.editor->field.setText(c.text);
    ASSERT_TRUE(fresh.editor->field.select(c.selected));
    fresh.editor->reportsSelection = !c.readPublished;
    fresh.press(Names::spellingVariants);
    fresh.desktop.scheduler.advance(2s);
    EXPECT_EQ(fresh.desktop.beeps, 1);
    EXPECT_EQ(fresh.parts.menu->timesShown(), 0);
    EXPECT_EQ(fresh.editor->field.text(), c.text);
  }
}

// The release comes at 500 ms. Nothing may happen at 499 ms, and by 520 ms the word must be
// ignored, so the release has to be noticed within 20 ms.
TEST_F(SelectionShortcutsTest, WaitsForTheModifiersToBeReleased) {
  selectIn("merhaba", "merhaba");
  app.desktop.modifiersHeld = true;
  app.desktop.scheduler.after(500ms, [this] { app.desktop.modifiersHeld = false; });
  app.press(Names::ignoreSelection);
  app.desktop.scheduler.advance(499ms);
  EXPECT_FALSE(ignored("merhaba"));
  app.desktop.scheduler.advance(21ms);
  EXPECT_TRUE(ignored("merhaba"));
  EXPECT_EQ(beeps(), 0);
}

// The wait ends at 980 + 20 = 1000 ms with one beep. The two further seconds show that the
// shortcut has been given up and does not run late.
TEST_F(SelectionShortcutsTest, ModifiersHeldForASecondBeep) {
  for (const std::string& name : {Names::ignoreSelection, Names::spellingVariants}) {
    SCOPED_TRACE(name);
    LaunchedApp fresh;
    fresh.editor->field.setText("su");
    fresh.editor->field.select("su");
    fresh.desktop.modifiersHeld = true;
    fresh.press(name);
    fresh.desktop.scheduler.advance(980ms);
    EXPECT_EQ(fresh.desktop.beeps, 0);
    fresh.desktop.scheduler.advance(20ms);
    EXPECT_EQ(fresh.desktop.beeps, 1);
    fresh.desktop.scheduler.advance(2s);
    EXPECT_TRUE(fresh.settings().ignoredWords()->empty());
    EXPECT_EQ(fresh.parts.menu->timesShown(), 0);
  }
}

// The selected su would do for ignoring or variants in another application. Here the three
// selection shortcuts stay silent, without even the beep that a refused selection gets.
TEST_F(SelectionShortcutsTest, NothingHappensWhileDotaruIsInFront) {
  FakeApp& own = app.desktop.dotaru();
  app.desktop.activate(own);
  own.field.setText("su");
  own.field.select("su");
  for (const auto& name : {Names::ignoreSelection, Names::addSpellingForSelection, Names::spellingVariants})
    press(name);
  EXPECT_EQ(beeps(), 0);
  EXPECT_TRUE(app.settings().ignoredWords()->empty());
  EXPECT_TRUE(app.parts.windows->shown.empty());
  EXPECT_EQ(menu().timesShown(), 0);

  press(Names::toggleDotaru);  // the toggle works there too
  EXPECT_FALSE(app.settings().isOn());
}

// Switching back on affects only what is typed from then on: the first omer stays plain and the
// second becomes ömer.
TEST_F(SelectionShortcutsTest, ToggleSwitchesCorrectionOffAndOn) {
  press(Names::toggleDotaru);
  EXPECT_FALSE(app.settings().isOn());
  app.desktop.type("omer ");
  EXPECT_EQ(app.text(), "omer ");
  press(Names::toggleDotaru);
  EXPECT_TRUE(app.settings().isOn());
  app.desktop.type("omer ");
  EXPECT_EQ(app.text(), "omer ömer ");
}

TEST_F(SelectionShortcutsTest, EveryNameHasItsDefault) {
  const std::pair<std::string, const char*> defaults[] = {{Names::toggleDotaru, "g"},
                                                           {Names::ignoreSelection, "i"},
                                                           {Names::addSpellingForSelection, "d"},
                                                           {Names::spellingVariants, "v"}};
  for (const auto& [name, key] : defaults)
    EXPECT_EQ(app.shortcuts.combination(name), (KeyCombination{key, true, true, true, false})) << name;
}

// Without a combination the press reaches no action, so correction keeps the state it has at
// launch, which is on.
TEST_F(SelectionShortcutsTest, ClearedShortcutFiresNothing) {
  app.shortcuts.setCombination(Names::toggleDotaru, std::nullopt);
  press(Names::toggleDotaru);
  EXPECT_TRUE(app.settings().isOn());
}

}  // namespace
}  // namespace dotaru::fake
