/*
 * Reads the help page as a list of texts and checks the shortcuts written into it, the order of
 * its sections and what it says in both languages. Shortcuts and translator are set before a
 * HelpView is built, and the tests then look for lines by a part of their wording.
 */
#include "Dotaru/views/HelpView.h"

#include <QCoreApplication>
#include <QTranslator>

#include "ViewFixture.h"

namespace dotaru::test {
namespace {

class HelpViewTest : public ViewFixture {
 protected:
  // Gives the first text holding the part, or an empty string, which then fails the caller's
  // comparison.
  QString textContaining(const HelpView& view, const QString& part) {
    for (const QString& text : view.texts())
      if (text.contains(part)) return text;
    return {};
  }
};

TEST_F(HelpViewTest, TextsCarryTheCurrentShortcuts) {
  // The two true flags come out as Ctrl and Shift. The other shortcuts keep their defaults, so the
  // table covers a changed one and unchanged ones.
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
  // Only the start is used to find a line; the whole line must then match.
  for (const auto& [start, expected] : cases) EXPECT_EQ(textContaining(view, start), expected);
}

TEST_F(HelpViewTest, MissingShortcutReadsNotSet) {
  // A shortcut without keys must still leave a readable text, both within a sentence and in
  // brackets.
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
  // Starts below the first index, so a title at 0 passes. A missing title gives -1, which is never
  // above the last position, so it fails as well.
  int last = -1;
  for (const QString& title : titles) {
    const int at = static_cast<int>(view.texts().indexOf(title));
    EXPECT_GT(at, last) << title.toStdString();
    last = at;
  }
}

// How to turn Dotaru on, under IBus and under Fcitx5: what the user types or looks for is in the
// section, unchanged by the translation.
TEST_F(HelpViewTest, TurningOnNamesWhatToSetUpInEitherLanguage) {
  const QStringList parts = {"im-config -n ibus", "Turkish (Dotaru)", "dotaru-fcitx5", "Fcitx 5", "exec fcitx5 -d",
                             "GTK_IM_MODULE=fcitx", "QT_IM_MODULE=fcitx", "XMODIFIERS=@im=fcitx",
                             "FCITX_ENABLE_SYNC_MODE=1", "fcitx5-configtool", "GTK 4", "Qt 6", "xterm"};
  // Builds a new page for each call, so the texts are in the language installed at that moment.
  // The section runs from its title up to the next one, both looked up in translation; if either
  // is missing or they are out of order, the result is empty.
  const auto section = [this] {
    HelpView view(shortcuts);
    const QStringList texts = view.texts();
    const auto from = texts.indexOf(QCoreApplication::translate("dotaru::HelpView", "Turning Dotaru on"));
    const auto to = texts.indexOf(QCoreApplication::translate("dotaru::HelpView", "How it works"));
    return from >= 0 && to > from ? texts.mid(from, to - from).join('\n') : QString();
  };
  QTranslator turkish;
  ASSERT_TRUE(turkish.load("dotaru_tr", ":/dotaru/translations"));
  for (const bool inTurkish : {false, true}) {
    if (inTurkish) QCoreApplication::installTranslator(&turkish);
    const QString shown = section();
    // Removed before the checks, so an early return leaves no Turkish behind. In the first round
    // none is installed and the call does nothing.
    QCoreApplication::removeTranslator(&turkish);
    ASSERT_FALSE(shown.isEmpty()) << inTurkish;
    for (const QString& part : parts) EXPECT_TRUE(shown.contains(part)) << part.toStdString() << " turkish " << inTurkish;
  }
}

TEST_F(HelpViewTest, CodePartsAreStyledAndEscaped) {
  // Backticks mark code and turn into a styled element, while the angle brackets inside are
  // escaped so that they show as text.
  EXPECT_EQ(HelpView::richText("a `<b>` c"), "a <code style=\"font-family: monospace;\">&lt;b&gt;</code> c");
}

}  // namespace
}  // namespace dotaru::test
