#include "Dotaru/views/DictionaryView.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "ViewFixture.h"

namespace dotaru::test {
namespace {

using Kind = DictionaryView::Kind;

class DictionaryViewTest : public ViewFixture {
 protected:
  QStringList keys(Kind kind) {
    QStringList keys;
    for (QListWidgetItem* item : view.items(kind)) keys << view.key(item);
    return keys;
  }

  QString file(const QString& name, const QByteArray& contents) {
    const QString path = folder.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(contents);
    return path;
  }

  void typeDraft(const QString& typed, const QString& spelling) {
    model.setSpellingDraft({});
    QTest::keyClicks(view.typedField(), typed);
    QTest::keyClicks(view.spellingField(), spelling);
  }

  QTemporaryDir folder;
  DictionaryView view{model, &dialogs};
};

TEST_F(DictionaryViewTest, RecentlyUndoneAppearsAtTheTopOnlyWhenThereAreWords) {
  EXPECT_TRUE(keys(Kind::undone).isEmpty());
  model.noteUndone("kosk");
  EXPECT_EQ(keys(Kind::undone), QStringList({"kosk"}));
  EXPECT_EQ(view.list()->row(view.items(Kind::undone).front()), 1);  // under its header
}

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

TEST_F(DictionaryViewTest, AddIsEnabledOnlyForOneTypedWordAndAFilledSpelling) {
  const std::tuple<QString, QString, bool> cases[] = {
      {"slm", "selam", true},  {"  slm  ", "selam", true}, {"ne haber", "x", false},
      {"slm.", "selam", false}, {"   ", "selam", false},    {"slm", "   ", false},
  };
  for (const auto& [typed, spelling, enabled] : cases) {
    typeDraft(typed, spelling);
    EXPECT_EQ(view.addSpellingButton()->isEnabled(), enabled) << typed.toStdString() << "|" << spelling.toStdString();
  }
  typeDraft("slm.", "selam");
  QTest::keyClick(view.spellingField(), Qt::Key_Return);
  EXPECT_TRUE(settings.spellings()->empty());

  typeDraft("  nbr ", " ne haber ");
  view.addSpellingButton()->click();
  EXPECT_EQ(settings.spellings()->at("nbr"), "ne haber");
}

TEST_F(DictionaryViewTest, DraftFromAShortcutFillsTheFields) {
  model.requestSpelling("su", "su");
  EXPECT_EQ(view.typedField()->text(), "su");
  EXPECT_EQ(view.spellingField()->text(), "su");
}

TEST_F(DictionaryViewTest, IgnoredWordFieldTakesBlanksInsideButNotOnlyBlanks) {
  QTest::keyClicks(view.wordField(), "   ");
  EXPECT_FALSE(view.addWordButton()->isEnabled());
  QTest::keyClick(view.wordField(), Qt::Key_Return);
  EXPECT_TRUE(settings.ignoredWords()->empty());

  view.wordField()->setText(" ne haber ");
  QTest::keyClick(view.wordField(), Qt::Key_Return);
  EXPECT_EQ(keys(Kind::ignored), QStringList({"ne haber"}));
  EXPECT_EQ(view.wordField()->text(), "");
}

TEST_F(DictionaryViewTest, RowsAreSortedInTurkishOrder) {
  for (const char* word : {"zil", "Ayna", "cam", "bal"}) settings.addIgnored(word);
  EXPECT_EQ(keys(Kind::ignored), QStringList({"ayna", "bal", "cam", "zil"}));
}

TEST_F(DictionaryViewTest, UndoneActionsCompareExactly) {
  model.setRecentlyUndone({"Su", "su"});
  auto* ignore = view.list()->itemWidget(view.items(Kind::undone).front())->findChildren<QPushButton*>().at(1);
  ASSERT_EQ(ignore->text(), "Ignore");
  ignore->click();
  EXPECT_TRUE(settings.ignoredWords()->contains("su"));
  EXPECT_EQ(keys(Kind::undone), QStringList({"su"}));

  auto* addSpelling = view.list()->itemWidget(view.items(Kind::undone).front())->findChildren<QPushButton*>().at(0);
  ASSERT_EQ(addSpelling->text(), "Add spelling…");
  addSpelling->click();
  EXPECT_EQ(view.typedField()->text(), "su");
  EXPECT_EQ(view.spellingField()->text(), "su");
}

TEST_F(DictionaryViewTest, FocusMovesToTheSpellingFieldOnARequest) {
  view.show();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  view.wordField()->setFocus();
  model.requestSpelling("su", "su");
  EXPECT_TRUE(view.spellingField()->hasFocus());
}

TEST_F(DictionaryViewTest, RemoveAndClearTouchOnlyTheirList) {
  settings.addIgnored("kosk");
  settings.setSpelling("selam", "slm");
  model.setRecentlyUndone({"kosk", "Kosk"});

  view.remove(Kind::undone, "Kosk");
  EXPECT_EQ(model.recentlyUndone(), std::vector<std::string>({"kosk"}));
  EXPECT_TRUE(settings.ignoredWords()->contains("kosk"));

  view.makeContextMenu(view.items(Kind::spelling).front())->actions().front()->trigger();
  EXPECT_TRUE(settings.spellings()->empty());
  view.makeContextMenu(view.items(Kind::ignored).front())->actions().front()->trigger();
  EXPECT_TRUE(settings.ignoredWords()->empty());
}

TEST_F(DictionaryViewTest, DeleteRemovesEverySelectedRow) {
  settings.setSpelling("selam", "slm");
  settings.setSpelling("merhaba", "mrb");
  for (const char* word : {"linux", "git", "vim"}) settings.addIgnored(word);
  view.items(Kind::spelling).front()->setSelected(true);  // mrb
  view.items(Kind::ignored).at(0)->setSelected(true);     // git
  view.items(Kind::ignored).at(2)->setSelected(true);     // vim
  view.list()->setFocus();
  QTest::keyClick(view.list(), Qt::Key_Delete);

  EXPECT_EQ(keys(Kind::spelling), QStringList({"slm"}));
  EXPECT_EQ(keys(Kind::ignored), QStringList({"linux"}));
  EXPECT_TRUE(view.list()->selectedItems().isEmpty());
}

TEST_F(DictionaryViewTest, ExportWritesTheDictionaryFile) {
  settings.setSpelling("selam", "slm");
  settings.addIgnored("linux");
  const QString path = folder.filePath("out.json");
  dialogs.savePaths.push_back(path);
  view.exportDictionary();

  EXPECT_EQ(dialogs.proposedNames, std::vector<QString>({"Dotaru Dictionary"}));
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(DictionaryFile::decode(written.readAll().toStdString()), settings.dictionaryFile());
  EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(DictionaryViewTest, ExportFailureAndCancellation) {
  dialogs.savePaths.push_back(std::nullopt);
  view.exportDictionary();
  EXPECT_TRUE(dialogs.alerts.empty());

  dialogs.savePaths.push_back(folder.filePath("no/such/folder/out.json"));
  view.exportDictionary();
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].title, "The dictionary could not be saved.");
  EXPECT_EQ(dialogs.alerts[0].message, "");
}

TEST_F(DictionaryViewTest, ImportIntoAnEmptyDictionaryAsksNothing) {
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
  settings.addIgnored("vim");
  const QString path = file("d.json", R"({"version":1,"spellings":{"slm":"selam","nbr":"ne haber","ne haber":"x"},"ignoredWords":["linux"]})");

  dialogs.choice = DictionaryDialogs::ImportChoice::cancel;
  dialogs.openPaths.push_back(path);
  view.importDictionary();
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].title, "Merge the file with your dictionary, or replace it?");
  EXPECT_EQ(dialogs.questions[0].message,
            "The file has 3 spellings and 1 ignored word. Replace deletes your current spellings and ignored words.");
  EXPECT_TRUE(dialogs.alerts.empty());
  EXPECT_TRUE(settings.spellings()->empty());

  dialogs.choice = DictionaryDialogs::ImportChoice::merge;
  dialogs.openPaths.push_back(path);
  view.importDictionary();
  ASSERT_EQ(dialogs.alerts.size(), 1u);
  EXPECT_EQ(dialogs.alerts[0].message, "Spellings: 2. Ignored words: 1.");
  EXPECT_EQ(keys(Kind::ignored), QStringList({"linux", "vim"}));

  dialogs.choice = DictionaryDialogs::ImportChoice::replace;
  dialogs.openPaths.push_back(file("r.json", R"({"version":1,"spellings":{},"ignoredWords":["git"]})"));
  view.importDictionary();
  EXPECT_EQ(keys(Kind::ignored), QStringList({"git"}));
  EXPECT_TRUE(keys(Kind::spelling).isEmpty());
}

TEST_F(DictionaryViewTest, UnreadableFilesGiveTheReadFailureAlert) {
  settings.addIgnored("vim");
  const QString cases[] = {file("v2.json", R"({"version":2,"spellings":{},"ignoredWords":[]})"),
                           file("bad.json", "not json"), folder.filePath("missing.json")};
  for (const QString& path : cases) {
    dialogs.alerts.clear();
    dialogs.openPaths.push_back(path);
    view.importDictionary();
    EXPECT_TRUE(dialogs.questions.empty()) << path.toStdString();
    ASSERT_EQ(dialogs.alerts.size(), 1u) << path.toStdString();
    EXPECT_EQ(dialogs.alerts[0].title, "This file could not be read as a Dotaru dictionary.");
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
