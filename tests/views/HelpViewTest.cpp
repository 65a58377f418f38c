#include "Dotaru/views/HelpView.h"

#include "ViewFixture.h"

namespace dotaru::test {
namespace {

class HelpViewTest : public ViewFixture {
 protected:
  QString textContaining(const HelpView& view, const QString& part) {
    for (const QString& text : view.texts())
      if (text.contains(part)) return text;
    return {};
  }
};

TEST_F(HelpViewTest, TextsCarryTheCurrentShortcuts) {
  shortcuts.setCombination("toggleDotaru", KeyCombination{"t", true, false, false, true});
  HelpView view(shortcuts);
  const std::pair<QString, QString> cases[] = {
      {"Some words are right both ways",
       "Some words are right both ways (su and şu). If one comes out wrong, select it and press Ctrl+Alt+Super+V to "
       "pick the other spelling."},
      {"Use the switch",
       "Use the switch at the top of the tray menu or of this window, or press Ctrl+Shift+T in any app. Record "
       "another shortcut in Settings."},
      {"Ignore (", "Ignore (Ctrl+Alt+Super+I): adds the word to Ignored words. If Dotaru changed it, what you typed "
                   "comes back. The tray icon flashes."},
      {"Add spelling (", "Add spelling (Ctrl+Alt+Super+D): opens the Dictionary with the word filled in, ready for its "
                         "spelling."},
      {"Other spellings (", "Other spellings (Ctrl+Alt+Super+V): shows the word's other spellings, such as şu for su. "
                            "Pick one with the arrow keys and Return, or press its number."},
  };
  for (const auto& [start, expected] : cases) EXPECT_EQ(textContaining(view, start), expected);
}

TEST_F(HelpViewTest, MissingShortcutReadsNotSet) {
  shortcuts.setCombination("spellingVariants", std::nullopt);
  HelpView view(shortcuts);
  EXPECT_TRUE(textContaining(view, "Some words are right").contains("press not set to pick"));
  EXPECT_TRUE(textContaining(view, "Other spellings (").startsWith("Other spellings (not set):"));
}

TEST_F(HelpViewTest, PageHasEverySectionInOrder) {
  HelpView view(shortcuts);
  QStringList titles;
  for (const char* title : {"Getting started", "Turning Dotaru on", "How it works", "Undo a correction", "Dictionary",
                            "Switch Dotaru on and off", "Shortcuts for a selected word", "Language", "Privacy"}) {
    titles << title;
  }
  int last = -1;
  for (const QString& title : titles) {
    const int at = static_cast<int>(view.texts().indexOf(title));
    EXPECT_GT(at, last) << title.toStdString();
    last = at;
  }
}

TEST_F(HelpViewTest, CodePartsAreStyledAndEscaped) {
  EXPECT_EQ(HelpView::richText("a `<b>` c"), "a <code style=\"font-family: monospace;\">&lt;b&gt;</code> c");
}

}  // namespace
}  // namespace dotaru::test
