/*
 * Drives a DictionaryView, built on the fixture's model and fake dialogs, by key presses, clicks
 * and direct calls, then checks the stored settings, the model and what the widgets show. Changes
 * made straight on the settings or the model reach the view by themselves, so no test asks it to
 * refresh. Export and import take their paths and answers from the fake dialogs, which must be
 * filled before the call and which record the questions and alerts that came up. Tests that look
 * at focus, positions or pixels show the view first.
 */
#include "Dotaru/views/DictionaryView.h"

#include <functional>
#include <map>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "Dotaru/views/DictionaryEntryList.h"
#include "Dotaru/views/ElidedLabel.h"

#include "ViewFixture.h"

namespace dotaru::test {
namespace {

using Kind = DictionaryView::Kind;

// Every accessible name under an interface, depth first.
void collectNames(QAccessibleInterface* node, QStringList& names) {
  // A widget may have no interface and a child index may give null, so the walk stops here instead
  // of in each caller.
  if (!node) return;
  // The parent's name goes in before those of its children; empty names are kept too.
  names << node->text(QAccessible::Name);
  for (int i = 0; i < node->childCount(); ++i) collectNames(node->child(i), names);
}

// Each test gets its own view and its own empty folder, so nothing typed, stored or written
// carries over to the next.
class DictionaryViewTest : public ViewFixture {
 protected:
  QStringList keys(Kind kind) { return view.keys(kind); }

  // Finds the first button with exactly this accessible name, capitals included, hidden buttons
  // too. Two lists can hold a button of the same name, such as "Remove kosk" for an undone and an
  // ignored word, so a test must leave just one of them before asking. A miss records a failure
  // and returns null.
  QAbstractButton* button(const QString& accessibleName) {
    for (auto* candidate : view.findChildren<QAbstractButton*>())
      if (candidate->accessibleName() == accessibleName) return candidate;
    ADD_FAILURE() << "no button " << accessibleName.toStdString();
    return nullptr;
  }

  // Shows the view and waits for its window to be active, which focus and the active highlight
  // colour depend on. The return type has to be void for ASSERT_TRUE, and a failed wait leaves
  // this helper, not the test that called it.
  void showActive(QSize size = {450, 440}) {
    view.resize(size);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  }

  // A widget's left and right edges lie inside the view.
  void expectInside(QWidget* widget) {
    // A widget's own position is relative to its parent, so its corner is mapped to the view
    // before the edges are compared.
    const QRect area = QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size());
    EXPECT_GE(area.left(), 0) << widget->accessibleName().toStdString();
    // QRect::right() is the last column inside, hence the minus one: in a view 450 wide the
    // largest allowed value is 449.
    EXPECT_LE(area.right(), view.width() - 1) << widget->accessibleName().toStdString();
  }

  // Puts a file into the test's folder and returns its path. The QFile closes when it goes out of
  // scope, so the contents are on disk before the view opens the path. A name used twice
  // overwrites the earlier file.
  QString file(const QString& name, const QByteArray& contents) {
    const QString path = folder.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(contents);
    return path;
  }

  // Types both fields as a user would. Key clicks add to what a field already holds, so the draft
  // is emptied first, which empties both fields; otherwise a second call after "slm" would type on
  // behind it.
  void typeDraft(const QString& typed, const QString& spelling) {
    model.setSpellingDraft({});
    QTest::keyClicks(view.typedField(), typed);
    QTest::keyClicks(view.spellingField(), spelling);
  }

  // Deleted with its files when the test ends.
  QTemporaryDir folder;
  // The view refers to the model and dialogs of the base class, which are destroyed after it.
  DictionaryView view{model, &dialogs};
};

// isVisibleTo tells whether a widget would show if the view did, so the first checks work before
// the view is on screen.
TEST_F(DictionaryViewTest, RecentlyUndoneAppearsAtTheTopOnlyWhenThereAreWords) {
  QWidget* clear = button("Clear recently undone");
  EXPECT_FALSE(clear->isVisibleTo(&view));
  model.noteUndone("kosk");
  EXPECT_TRUE(clear->isVisibleTo(&view));
  QWidget* ignore = button("Ignore kosk");
  EXPECT_TRUE(ignore->isVisibleTo(&view));
  // Positions mean something only once the layout has run, so the view is shown before the order
  // from top to bottom is compared: clear, then the word's row, then the typed field.
  showActive();
  EXPECT_LT(clear->mapTo(&view, QPoint()).y(), ignore->mapTo(&view, QPoint()).y());
  EXPECT_LT(ignore->mapTo(&view, QPoint()).y(), view.typedField()->mapTo(&view, QPoint()).y());
  model.setRecentlyUndone({});
  EXPECT_FALSE(clear->isVisibleTo(&view));
}

// A stored spelling settles the word in either case: "slm" takes both "Slm" and "slm" off the
// undone list, while "kosk" stays. The fields and the draft in the model are emptied together.
TEST_F(DictionaryViewTest, ReturnInTheSpellingFieldAddsTheDraft) {
  model.noteUndone("Slm");
  model.noteUndone("slm");
  model.noteUndone("kosk");
  typeDraft("slm", "selam");
  QTest::keyClick(view.spellingField(), Qt::Key_Return);

  EXPECT_EQ(settings.spellings()->at("slm"), "selam");
  EXPECT_EQ(keys(Kind::spelling), QStringList({"slm"}));
  EXPECT_EQ(keys(Kind::undone), QStringList({"kosk"}));
  EXPECT_EQ(view.typedField()->text(), "");
  EXPECT_EQ(view.spellingField()->text(), "");
  EXPECT_EQ(model.spellingDraft().typed, "");
}

TEST_F(DictionaryViewTest, AddIsEnabledOnlyForOneTypedWordAndAFilledSpellingAndSaysWhyNot) {
  const QString blanks = "The typed side is one word, without blanks.";
  // Typed side, spelling, whether Add is enabled, and the reason given. Blanks around a word do
  // not count, so "  slm  " passes, and three blanks read as an empty side, not as a word with
  // blanks. A no-break space inside counts as a blank like any other.
  const std::tuple<QString, QString, bool, QString> cases[] = {
      {"slm", "selam", true, ""},
      {"  slm  ", "selam", true, ""},
      {"ne haber", "x", false, blanks},
      {"ne\u00a0haber", "x", false, blanks},
      {"slm.", "selam", false, "The typed side is one word, without punctuation."},
      {"   ", "selam", false, "Type the word the spelling is for."},
      {"slm", "   ", false, "Type the spelling."},
  };
  for (const auto& [typed, spelling, enabled, reason] : cases) {
    typeDraft(typed, spelling);
    const std::string label = typed.toStdString() + "|" + spelling.toStdString();
    EXPECT_EQ(view.addSpellingButton()->isEnabled(), enabled) << label;
    EXPECT_EQ(view.addSpellingButton()->toolTip(), reason) << label;
    // The reason has its own label on screen, shown exactly when there is a reason; the tooltip
    // carries the same words.
    EXPECT_EQ(view.addSpellingReason()->isVisibleTo(&view), !reason.isEmpty()) << label;
    if (!reason.isEmpty()) {
      EXPECT_EQ(view.addSpellingReason()->text(), reason) << label;
    }
  }
  // Empty fields say enough on screen; the button still says what it waits for.
  model.setSpellingDraft({});
  EXPECT_FALSE(view.addSpellingReason()->isVisibleTo(&view));
  EXPECT_EQ(view.addSpellingButton()->toolTip(), "Type a word and its spelling first.");

  // Return must obey the same rule as the button, or a refused draft could be stored from the
  // keyboard.
  typeDraft("slm.", "selam");
  QTest::keyClick(view.spellingField(), Qt::Key_Return);
  EXPECT_TRUE(settings.spellings()->empty());

  // The outer blanks are cut from both sides before storing: "  nbr " becomes the key "nbr", and "
  // ne haber " keeps only its inner blank.
  typeDraft("  nbr ", " ne haber ");
  view.addSpellingButton()->click();
  EXPECT_EQ(settings.spellings()->at("nbr"), "ne haber");
}

// The request goes to the model alone; the view has to follow it into both fields.
TEST_F(DictionaryViewTest, DraftFromAShortcutFillsTheFields) {
  model.requestSpelling("su", "su");
  EXPECT_EQ(view.typedField()->text(), "su");
  EXPECT_EQ(view.spellingField()->text(), "su");
}

TEST_F(DictionaryViewTest, IgnoredWordFieldTakesBlanksInsideButNotOnlyBlanks) {
  QTest::keyClicks(view.wordField(), "   ");
  EXPECT_FALSE(view.addWordButton()->isEnabled());
  // The disabled button is not enough, since Return reaches the field directly.
  QTest::keyClick(view.wordField(), Qt::Key_Return);
  EXPECT_TRUE(settings.ignoredWords()->empty());

  // setText replaces the three blanks still in the field, where key clicks would add to them.
  view.wordField()->setText(" ne haber ");
  QTest::keyClick(view.wordField(), Qt::Key_Return);
  EXPECT_EQ(keys(Kind::ignored), QStringList({"ne haber"}));
  EXPECT_EQ(view.wordField()->text(), "");
}

// The words go in unsorted and one has a capital. They come out sorted, and "Ayna" comes out as
// "ayna", since ignored words are kept in lower case.
TEST_F(DictionaryViewTest, RowsAreSortedInTurkishOrder) {
  for (const char* word : {"zil", "Ayna", "cam", "bal"}) settings.addIgnored(word);
  EXPECT_EQ(keys(Kind::ignored), QStringList({"ayna", "bal", "cam", "zil"}));
}

// The undone list can hold "Su" and "su" side by side, and an action on one leaves the other. The
// ignored word is stored as "su", yet that does not take the "su" row away.
TEST_F(DictionaryViewTest, UndoneActionsCompareExactly) {
  model.setRecentlyUndone({"Su", "su"});
  QAbstractButton* ignore = button("Ignore Su");
  ASSERT_EQ(ignore->text(), "Ignore");
  ignore->click();
  EXPECT_TRUE(settings.ignoredWords()->contains("su"));
  EXPECT_EQ(keys(Kind::undone), QStringList({"su"}));

  // The undone word fills both sides of the draft, so the user has only the spelling left to
  // change.
  QAbstractButton* addSpelling = button("Add spelling for su");
  ASSERT_EQ(addSpelling->text(), "Add spelling…");
  addSpelling->click();
  EXPECT_EQ(view.typedField()->text(), "su");
  EXPECT_EQ(view.spellingField()->text(), "su");
}

TEST_F(DictionaryViewTest, FocusMovesToTheSpellingFieldOnARequest) {
  view.show();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  // The focus starts in another field, so that finding it in the spelling field proves the request
  // moved it.
  view.wordField()->setFocus();
  model.requestSpelling("su", "su");
  EXPECT_TRUE(view.spellingField()->hasFocus());
}

// The same word sits in the undone and the ignored list, so a removal that reached too far would
// show.
TEST_F(DictionaryViewTest, RemoveAndClearTouchOnlyTheirList) {
  settings.addIgnored("kosk");
  settings.setSpelling("selam", "slm");
  model.setRecentlyUndone({"kosk", "Kosk"});

  // Matches the capital, so only "Kosk" leaves the undone list and "kosk" stays.
  button("Remove Kosk")->click();
  EXPECT_EQ(model.recentlyUndone(), std::vector<std::string>({"kosk"}));
  EXPECT_TRUE(settings.ignoredWords()->contains("kosk"));
  // The first action of the menu removes the word; triggering it directly avoids opening a menu
  // that would wait for the user.
  view.makeUndoneContextMenu("kosk")->actions().front()->trigger();
  EXPECT_TRUE(model.recentlyUndone().empty());
  EXPECT_FALSE(view.undoBar()->isVisibleTo(&view));  // nothing of the dictionary went

  view.spellingList()->makeContextMenu(0)->actions().front()->trigger();
  EXPECT_TRUE(settings.spellings()->empty());
  EXPECT_TRUE(settings.ignoredWords()->contains("kosk"));
  // The undone list is empty by now, so this name can only be the button in the ignored list.
  button("Remove kosk")->click();
  EXPECT_TRUE(settings.ignoredWords()->empty());
  // The bar speaks of the latest removal, not of the spelling removed just before.
  EXPECT_EQ(view.undoText()->fullText(), "Removed “kosk”.");
}

// Runs each way of removing spellings on the same three entries, checks what is left and what the
// bar says, then undoes it and expects the full dictionary back. The undo also sets up the next
// case.
TEST_F(DictionaryViewTest, EveryRemovalFromTheDictionaryCanBeUndone) {
  // Each way to remove, what stays, and what the bar says.
  struct Case {
    const char* name;
    // Does the removal on the spelling list, by mouse, keyboard or button.
    std::function<void(DictionaryEntryList*)> act;
    // The typed sides still listed afterwards, in the order of the rows.
    QStringList left;
    // One removed entry is named by its typed side; several are counted.
    QString said;
  };
  // Clicks four pixels from the row's left edge, at half its height, so the click lands on the row
  // and not on its remove button.
  const auto click = [](DictionaryEntryList* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list->row(row), Qt::LeftButton, modifiers, QPoint(4, list->row(row)->height() / 2));
  };
  // Sends the key to the list itself, whichever widget has the focus.
  const auto press = [](DictionaryEntryList* list, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(list, key, modifiers);
  };
  // The rows are sorted by the typed side: mrb is row 0, nbr row 1 and slm row 2. A click on row 1
  // and Backspace therefore leaves mrb and slm.
  const Case cases[] = {
      {"clickThenBackspace",
       [&](auto* list) {
         click(list, 1);
         press(list, Qt::Key_Backspace);
       },
       {"mrb", "slm"}, "Removed “nbr”."},
      {"selectAllThenBackspace",
       [&](auto* list) {
         // No row is clicked here, so the list is given the focus by hand.
         list->setFocus();
         press(list, Qt::Key_A, Qt::ControlModifier);
         press(list, Qt::Key_Backspace);
       },
       {}, "Removed 3 entries."},
      {"shiftClickThenDelete",
       [&](auto* list) {
         click(list, 0);
         // Shift extends the selection from row 0 to row 1, so mrb and nbr go.
         click(list, 1, Qt::ShiftModifier);
         press(list, Qt::Key_Delete);
       },
       {"slm"}, "Removed 2 entries."},
      {"ctrlClickThenDelete",
       [&](auto* list) {
         click(list, 0);
         // Ctrl adds row 2 without the row between, so nbr is what stays.
         click(list, 2, Qt::ControlModifier);
         press(list, Qt::Key_Delete);
       },
       {"nbr"}, "Removed 2 entries."},
      {"arrowsThenDelete",
       [&](auto* list) {
         list->setFocus();
         // Home goes to row 0 and Down to row 1; Shift+Down then extends to row 2. Rows 1 and 2
         // are removed and mrb stays.
         press(list, Qt::Key_Home);
         press(list, Qt::Key_Down);
         press(list, Qt::Key_Down, Qt::ShiftModifier);
         press(list, Qt::Key_Delete);
       },
       {"mrb"}, "Removed 2 entries."},
      {"removeButton", [](auto* list) { list->removeButton(0)->click(); }, {"nbr", "slm"}, "Removed “mrb”."},
  };
  showActive();
  const std::map<std::string, std::string> full{{"slm", "selam"}, {"mrb", "merhaba"}, {"nbr", "ne haber"}};
  bool byShortcut = false;
  for (const Case& c : cases) {
    // Fills the dictionary for the first case; later the undo has already brought the same entries
    // back.
    for (const auto& [typed, spelling] : full) settings.setSpelling(spelling, typed);
    QApplication::processEvents();  // lays the new rows out
    c.act(view.spellingList());
    EXPECT_EQ(keys(Kind::spelling), c.left) << c.name;
    EXPECT_TRUE(view.undoBar()->isVisible()) << c.name;
    EXPECT_EQ(view.undoText()->fullText(), c.said) << c.name;

    // Undo by its button and by Ctrl+Z, in turn.
    if (byShortcut)
      QTest::keyClick(view.spellingList(), Qt::Key_Z, Qt::ControlModifier);
    else
      view.undoButton()->click();
    // The cases take turns, so both ways to undo meet removals of one entry and of several.
    byShortcut = !byShortcut;
    // Copied into an ordered map, so the comparison with the full set does not hang on how the
    // settings store their entries.
    const std::map<std::string, std::string> back(settings.spellings()->begin(), settings.spellings()->end());
    EXPECT_EQ(back, full) << c.name;
    EXPECT_FALSE(view.undoBar()->isVisible()) << c.name;
  }
}

TEST_F(DictionaryViewTest, SelectedRowsAreDrawnSelectedAndTheFocusedRowFramed) {
  settings.setSpelling("selam", "slm");
  settings.setSpelling("merhaba", "mrb");
  settings.addIgnored("linux");
  showActive();
  DictionaryEntryList* list = view.spellingList();
  // The colour for an active window, which is what showActive has arranged.
  const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
  // A point of the row's band left of its text, and the band's edge, where the focus ring runs.
  const auto colourAt = [&](int row, int x) {
    // The grabbed image is in device pixels while the geometry is in logical ones, so both
    // coordinates are scaled: at a ratio of 2, x 6 is read at pixel 12.
    const QImage image = list->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(QPoint(int(x * ratio), int(list->row(row)->geometry().center().y() * ratio)));
  };

  QTest::mouseClick(list->row(1), Qt::LeftButton, {}, QPoint(4, list->row(1)->height() / 2));
  EXPECT_TRUE(list->isSelected(1));
  EXPECT_EQ(colourAt(1, 6), highlight);
  EXPECT_NE(colourAt(0, 6), highlight);

  // Tabbing into a list shows where the keyboard is, before anything is selected.
  list->clearSelection();
  // Goes backwards from the word field over the two remove buttons, one for each spelling, to the
  // list itself, hence three steps.
  view.wordField()->setFocus();
  QTest::keyClick(view.wordField(), Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), list);
  // Nothing is selected, so the highlight colour at x 2 can only be the focus ring; it has to go
  // when the focus leaves.
  EXPECT_EQ(colourAt(list->currentRow(), 2), highlight);
  view.wordField()->setFocus();
  EXPECT_NE(colourAt(list->currentRow(), 2), highlight);

  // One selection at a time: choosing an ignored word drops the selected spelling.
  list->setSelected(0, true);
  // With rows selected in both lists it would be unclear what a removal key acts on.
  view.ignoredList()->setSelected(0, true);
  EXPECT_TRUE(list->selectedKeys().isEmpty());
}

// Reads the names through the accessibility tree, as a screen reader does, not from the widgets'
// properties. A row of the spelling list is named by both sides, "slm: selam", and each row button
// names its word, so that buttons of the same kind can be told apart.
TEST_F(DictionaryViewTest, EveryControlIsNamedForAScreenReader) {
  settings.setSpelling("selam", "slm");
  settings.addIgnored("linux");
  model.noteUndone("kosk");
  showActive();
  QStringList names;
  collectNames(QAccessible::queryAccessibleInterface(&view), names);
  for (const char* name : {"Clear recently undone", "Add spelling for kosk", "Ignore kosk", "Remove kosk", "Typed",
                           "Spelling", "Add spelling", "Spellings", "slm: selam", "Remove slm", "Word",
                           "Add ignored word", "Ignored words", "linux", "Remove linux", "Export…", "Import…"})
    EXPECT_TRUE(names.contains(name)) << name;
}

TEST_F(DictionaryViewTest, TabFollowsTheLayout) {
  settings.setSpelling("selam", "slm");
  settings.setSpelling("merhaba", "mrb");
  settings.addIgnored("linux");
  model.noteUndone("kosk");
  showActive({450, 900});
  button("Clear recently undone")->setFocus();
  // The disabled Add buttons are skipped.
  const QStringList expected = {"Clear recently undone", "Add spelling for kosk", "Ignore kosk", "Remove kosk",
                                "Typed", "Spelling", "Spellings", "Remove mrb", "Remove slm", "Word",
                                "Ignored words", "Remove linux", "Export…", "Import…"};
  // The name is noted before each Tab, so the first entry is the button focused above. Each list
  // is one stop, followed by the remove buttons of its rows.
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    visited << QApplication::focusWidget()->accessibleName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(visited, expected);

  // A remove button pressed from the keyboard hands the focus to the next row's.
  button("Remove mrb")->setFocus();
  // The pressed button goes away with its row, so without the hand-over the keyboard user would
  // lose their place.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(keys(Kind::spelling), QStringList({"slm"}));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Remove slm");
}

TEST_F(DictionaryViewTest, LongValuesStayInsideTheWindowAndRowsKeepAReadableWidth) {
  const QString phrase =
      "bu çok uzun bir yazılış, yetmiş beş harfi geçen bir cümle ve hiç bitmiyor gibi";
  // Ninety wide letters without a blank, so there is nowhere to break the word.
  const QString word(90, QChar('w'));
  settings.setSpelling(phrase.toStdString(), "uzun");
  settings.addIgnored(word.toStdString());
  model.noteUndone(word.toStdString());
  showActive();  // the section's room at the window's smallest size

  for (QWidget* widget : std::vector<QWidget*>{
           view.addSpellingButton(), view.addWordButton(), view.spellingList()->removeButton(0),
           view.ignoredList()->removeButton(0), button("Ignore " + word), button("Remove " + word)})
    expectInside(widget);
  // Too little room for the phrase: the label cuts it and gives it whole in the tooltip. The same
  // label is measured again after the resize.
  ElidedLabel* spelling = view.spellingList()->detailLabel(0);
  EXPECT_TRUE(spelling->isElided());
  EXPECT_EQ(spelling->toolTip(), phrase);
  EXPECT_TRUE(view.ignoredList()->wordLabel(0)->isElided());

  view.resize(2400, 600);
  // Lets the new size reach the rows before they are measured.
  QApplication::processEvents();
  EXPECT_FALSE(spelling->isElided());
  const QWidget* row = view.spellingList()->row(0);
  // From the left edge of the word to the right edge of its spelling. In a view 2400 wide it must
  // stay within 1000, so the two can be read as one line, yet pass 600, so the room is used.
  const int span = spelling->mapTo(row, QPoint(spelling->width(), 0)).x() -
                   view.spellingList()->wordLabel(0)->mapTo(row, QPoint()).x();
  EXPECT_LE(span, 1000);
  EXPECT_GT(span, 600);
}

TEST_F(DictionaryViewTest, ExportWritesTheDictionaryFile) {
  settings.setSpelling("selam", "slm");
  settings.addIgnored("linux");
  const QString path = folder.filePath("out.json");
  dialogs.savePaths.push_back(path);
  view.exportDictionary();

  // The name is proposed without an extension.
  EXPECT_EQ(dialogs.proposedNames, std::vector<QString>({"Dotaru Dictionary"}));
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Decoding the written file must give back the same dictionary, which checks the contents
  // without fixing their layout.
  EXPECT_EQ(DictionaryFile::decode(written.readAll().toStdString()), settings.dictionaryFile());
  EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(DictionaryViewTest, ExportFailureAndCancellation) {
  // No path stands for a cancelled save dialog, which is no failure and so raises no alert.
  dialogs.savePaths.push_back(std::nullopt);
  view.exportDictionary();
  EXPECT_TRUE(dialogs.alerts.empty());

  // The folder does not exist, so the file cannot be opened for writing.
  dialogs.savePaths.push_back(folder.filePath("no/such/folder/out.json"));
  view.exportDictionary();
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].title, "The dictionary could not be saved.");
  EXPECT_EQ(dialogs.alerts[0].message, "");
  EXPECT_EQ(dialogs.alerts[0].outcome, DictionaryDialogs::Outcome::exportFailed);
}

TEST_F(DictionaryViewTest, ImportIntoAnEmptyDictionaryAsksNothing) {
  // The file brings a spelling for "slm", which settles the undone "Slm" despite its capital;
  // "kosk" is not in the file and stays.
  model.setRecentlyUndone({"Slm", "kosk"});
  dialogs.openPaths.push_back(file("d.json", R"({"version":1,"spellings":{"slm":"selam","nbr":"ne haber"},"ignoredWords":["linux"]})"));
  view.importDictionary();

  EXPECT_TRUE(dialogs.questions.empty());
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].title, "Dictionary imported");
  EXPECT_EQ(dialogs.alerts[0].message, "Spellings: 2. Ignored words: 1.");
  EXPECT_EQ(keys(Kind::spelling), QStringList({"nbr", "slm"}));
  EXPECT_EQ(model.recentlyUndone(), std::vector<std::string>({"kosk"}));
}

TEST_F(DictionaryViewTest, ImportIntoAFilledDictionaryAsksWithTheFileCounts) {
  // One ignored word is enough to make the dictionary count as filled, so the import has to ask.
  settings.addIgnored("vim");
  // The third spelling has a blank on its typed side, which no entry may have. The question counts
  // what the file holds, 3 spellings, while the alert after the merge counts what was taken, 2.
  const QString path = file("d.json", R"({"version":1,"spellings":{"slm":"selam","nbr":"ne haber","ne haber":"x"},"ignoredWords":["linux"]})");

  dialogs.choice = DictionaryDialogs::ImportChoice::cancel;
  dialogs.openPaths.push_back(path);
  view.importDictionary();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].title, "Merge the file with your dictionary, or replace it?");
  EXPECT_EQ(dialogs.questions[0].message,
            "The file has 3 spellings and 1 ignored word. Replace deletes your current spellings and ignored words.");
  EXPECT_TRUE(dialogs.alerts.empty());
  // Cancelling leaves the dictionary as it was and reports nothing.
  EXPECT_TRUE(settings.spellings()->empty());

  dialogs.choice = DictionaryDialogs::ImportChoice::merge;
  dialogs.openPaths.push_back(path);
  view.importDictionary();
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].message, "Spellings: 2. Ignored words: 1.");
  EXPECT_EQ(keys(Kind::ignored), QStringList({"linux", "vim"}));

  // The file has no spellings, so replacing must also remove the two that the merge brought in.
  dialogs.choice = DictionaryDialogs::ImportChoice::replace;
  dialogs.openPaths.push_back(file("r.json", R"({"version":1,"spellings":{},"ignoredWords":["git"]})"));
  view.importDictionary();
  EXPECT_EQ(keys(Kind::ignored), QStringList({"git"}));
  EXPECT_TRUE(keys(Kind::spelling).isEmpty());
}

TEST_F(DictionaryViewTest, UnreadableAndNewerFilesSaySoAndChangeNothing) {
  settings.addIgnored("vim");
  const QString unreadable = "This file could not be read as a Dotaru dictionary.";
  const QString newer = "This dictionary was saved by a newer version of Dotaru.";
  // The version is judged before the rest: version 3 has its spellings in another shape and is
  // still called newer, while a version 1 file with a wrong shape is unreadable. The last path
  // names a file that was never written.
  const std::tuple<QString, QString, QString> cases[] = {
      {file("v2.json", R"({"version":2,"spellings":{},"ignoredWords":[]})"), newer,
       "Update Dotaru, then import the file again."},
      {file("v3.json", R"({"version":3,"spellings":[["slm","selam"]]})"), newer,
       "Update Dotaru, then import the file again."},
      {file("bad.json", "not json"), unreadable, ""},
      {file("v1broken.json", R"({"version":1,"spellings":[]})"), unreadable, ""},
      {folder.filePath("missing.json"), unreadable, ""},
  };
  for (const auto& [path, title, message] : cases) {
    // The fake dialogs collect alerts, so each case starts from none.
    dialogs.alerts.clear();
    dialogs.openPaths.push_back(path);
    view.importDictionary();
    // The dictionary is filled, yet nothing is asked, because a file that cannot be used is
    // reported before the choice to merge or replace.
    EXPECT_TRUE(dialogs.questions.empty()) << path.toStdString();
    ASSERT_EQ(dialogs.alerts.size(), 1u) << path.toStdString();
    EXPECT_EQ(dialogs.alerts[0].title, title) << path.toStdString();
    EXPECT_EQ(dialogs.alerts[0].message, message) << path.toStdString();
    EXPECT_EQ(dialogs.alerts[0].outcome, DictionaryDialogs::Outcome::importFailed);
  }
  EXPECT_EQ(keys(Kind::ignored), QStringList({"vim"}));
}

TEST_F(DictionaryViewTest, CancellingTheOpenPanelShowsNothing) {
  dialogs.openPaths.push_back(std::nullopt);
  view.importDictionary();
  EXPECT_TRUE(dialogs.alerts.empty());
  EXPECT_TRUE(dialogs.questions.empty());
}

}  // namespace
}  // namespace dotaru::test
