/*
 * Opens the real message boxes of the dictionary dialogs and answers them from inside. Since
 * alert() and askImport() block until the box is closed, a zero timer is started before each call
 * and fires in the box's own event loop. There it copies what the box shows and then clicks a
 * button, which lets the call return so that the copy can be checked.
 */
#include "Dotaru/views/StandardDictionaryDialogs.h"

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace dotaru::test {
namespace {

using Outcome = DictionaryDialogs::Outcome;

// What a message box showed, read while it was open.
struct Seen {
  QString windowTitle;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int width = 0;
  // The least width the box should have: 45 average characters in its own font, so the limit grows
  // with the font in use.
  int readableWidth = 0;
};

TEST(StandardDictionaryDialogsTest, AlertsAreTitledByTheirTaskWithTheirIconAndReadable) {
  const std::tuple<Outcome, QString, QMessageBox::Icon> cases[] = {
      {Outcome::imported, "Import Dictionary", QMessageBox::Information},
      {Outcome::importFailed, "Import Dictionary", QMessageBox::Warning},
      {Outcome::exportFailed, "Export Dictionary", QMessageBox::Warning},
  };
  for (const auto& [outcome, windowTitle, icon] : cases) {
    Seen seen;
    // Must be set before the call below, which does not return while the box is open.
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // Read before the click, because the box is gone by the time the checks run.
      seen = {box->windowTitle(), box->text(), box->icon(), box->width(), box->fontMetrics().averageCharWidth() * 45};
      box->buttons().front()->click();  // its one button, OK
    });
    StandardDictionaryDialogs::shared().alert(nullptr, outcome, "Dictionary imported", "Spellings: 2.");
    EXPECT_EQ(seen.windowTitle, windowTitle);
    EXPECT_EQ(seen.text, "Dictionary imported");
    EXPECT_EQ(seen.icon, icon);
    EXPECT_GE(seen.width, seen.readableWidth);
  }
}

TEST(StandardDictionaryDialogsTest, TheImportQuestionHasAShortTitleAndItsAnswers) {
  const std::pair<QString, DictionaryDialogs::ImportChoice> cases[] = {
      {"Merge", DictionaryDialogs::ImportChoice::merge},
      {"Replace", DictionaryDialogs::ImportChoice::replace},
      {"Cancel", DictionaryDialogs::ImportChoice::cancel},
  };
  for (const auto& [answer, choice] : cases) {
    Seen seen;
    QTimer::singleShot(0, [&seen, answer = answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = {box->windowTitle(), box->text(), box->icon(), box->width(), box->fontMetrics().averageCharWidth() * 45};
      // Buttons are found by their text and not by position, as their order depends on the
      // platform's style. The click decides what askImport() returns.
      for (QAbstractButton* button : box->buttons())
        if (button->text() == answer) button->click();
    });
    const auto chosen = StandardDictionaryDialogs::shared().askImport(
        nullptr, "Merge the file with your dictionary, or replace it?", "The file has 3 spellings.");
    // Cancel is checked like the other two, so closing without an import must give a choice of its
    // own.
    EXPECT_EQ(chosen, choice) << answer.toStdString();
    EXPECT_EQ(seen.windowTitle, "Import Dictionary");
    EXPECT_EQ(seen.text, "Merge the file with your dictionary, or replace it?");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_GE(seen.width, seen.readableWidth);
  }
}

}  // namespace
}  // namespace dotaru::test
