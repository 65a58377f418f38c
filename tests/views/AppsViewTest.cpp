/*
 * Drives the apps list through its switches and search field and compares its rows, in order, with
 * short strings such as "Firefox:off". A click on a switch lands in the settings, while changes to
 * the settings or to the model's installed list come back into an open view. The rule behind most
 * tests is that switching a row neither moves nor removes it; that waits until a search, a new
 * view or showing the view again rebuilds the list.
 */
#include "Dotaru/views/AppsView.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include "Dotaru/views/AppRowView.h"
#include "Dotaru/views/GreenSwitch.h"
#include "ViewFixture.h"

namespace dotaru::test {
namespace {

class AppsViewTest : public ViewFixture {
 protected:
  AppsViewTest() {
    // Given out of name order, so the expected lists show that the view does the sorting.
    model.setInstalled({installed("org.gnome.TextEditor", "Text Editor"), installed("evolution", "Evolution"),
                        installed("whatsapp", "WhatsApp"), installed("firefox", "Firefox")});
  }

  // Each row as "name:on" or "name:off", with "(missing)" when not installed.
  QStringList shown(const AppsView& view) {
    QStringList rows;
    for (AppRowView* row : view.rowViews()) {
      QString text = QString::fromStdString(row->row().name) + (row->enabledSwitch()->isOn() ? ":on" : ":off");
      if (!row->row().isInstalled()) text += "(missing)";
      rows << text;
    }
    return rows;
  }

  // Finds a row by its displayed name, not its id. Null means no such row, which is how a test
  // sees that one has left.
  AppRowView* row(const AppsView& view, const std::string& name) {
    for (AppRowView* row : view.rowViews())
      if (row->row().name == name) return row;
    return nullptr;
  }
};

TEST_F(AppsViewTest, EnabledAppsComeFirstThenTheOthersByName) {
  // WhatsApp is last by name, so its first place can only come from being enabled.
  settings.setEnabled(true, "whatsapp", "WhatsApp");
  AppsView view(model);
  EXPECT_EQ(shown(view), QStringList({"WhatsApp:on", "Evolution:off", "Firefox:off", "Text Editor:off"}));
  EXPECT_EQ(view.searchField()->placeholderText(), "Search apps");
}

TEST_F(AppsViewTest, ASwitchedRowStaysUnderThePointerUntilTheListIsRebuilt) {
  AppsView view(model);
  AppRowView* editor = row(view, "Text Editor");
  editor->enabledSwitch()->click();
  // The settings are keyed by application id and keep the name as the value.
  EXPECT_EQ(settings.enabledApps()->at("org.gnome.TextEditor"), "Text Editor");
  EXPECT_EQ(shown(view), QStringList({"Evolution:off", "Firefox:off", "Text Editor:on", "WhatsApp:off"}));
  // The same pointer at the same index shows that the row itself stayed, not an equal one built in
  // its place.
  EXPECT_EQ(view.rowViews().at(2), editor);
  EXPECT_EQ(editor->enabledSwitch()->accessibleName(), "Correct in Text Editor");

  // Enabled elsewhere (the tray menu), an application not listed yet comes last.
  settings.setEnabled(true, "gone", "Gone App");
  EXPECT_EQ(shown(view).last(), "Gone App:on(missing)");

  // A search rebuilds the list in order, and so does the next visit.
  view.searchField()->setText("e");
  view.searchField()->clear();
  const QStringList ordered{"Gone App:on(missing)", "Text Editor:on", "Evolution:off", "Firefox:off", "WhatsApp:off"};
  EXPECT_EQ(shown(view), ordered);
  settings.setEnabled(false, "org.gnome.TextEditor", "Text Editor");
  // Only Gone App is enabled now, so index 1 holds the first of the others. Hiding and showing has
  // to bring the older view to the same list as this new one.
  AppsView again(model);
  EXPECT_EQ(shown(again).at(1), "Evolution:off");
  view.hide();
  view.show();
  EXPECT_EQ(shown(view), shown(again));
}

TEST_F(AppsViewTest, RemovedAppStaysWhileEnabledAndLeavesWhenTheListIsRebuilt) {
  settings.setEnabled(true, "gone", "Gone App");
  AppsView view(model);
  EXPECT_EQ(shown(view).first(), "Gone App:on(missing)");

  row(view, "Gone App")->enabledSwitch()->click();
  EXPECT_FALSE(settings.isEnabled("gone"));
  // The row is neither installed nor enabled now, yet it stays so that the click can be undone.
  EXPECT_EQ(shown(view).first(), "Gone App:off(missing)");
  row(view, "Gone App")->enabledSwitch()->click();  // a slip undone
  EXPECT_TRUE(settings.isEnabled("gone"));

  row(view, "Gone App")->enabledSwitch()->click();
  // "g" matches "Gone App", so the row is missing because of the rebuild and not because the
  // search filtered it out.
  view.searchField()->setText("g");
  EXPECT_EQ(row(view, "Gone App"), nullptr);
}

TEST_F(AppsViewTest, AnEmptyResultSaysNoAppsFound) {
  AppsView view(model);
  // The view is never shown in this test, so isVisible() would be false in any case; isVisibleTo()
  // asks whether the label would appear along with the view.
  EXPECT_FALSE(view.emptyLabel()->isVisibleTo(&view));
  view.searchField()->setText("zzz");
  EXPECT_TRUE(view.emptyLabel()->isVisibleTo(&view));
  EXPECT_EQ(view.emptyLabel()->text(), "No apps found");
  view.searchField()->setText("fire");
  EXPECT_FALSE(view.emptyLabel()->isVisibleTo(&view));
}

TEST_F(AppsViewTest, TabGoesFromTheSearchToEachSwitchAndBack) {
  AppsView view(model);
  view.show();
  // Keyboard focus needs a window that is on screen and active; without one, focusWidget() can be
  // null.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.activateWindow();
  view.searchField()->setFocus();
  for (AppRowView* row : view.rowViews()) {
    // Each Tab goes to whatever holds the focus at that moment, so the loop follows the real chain
    // and a wrong stop shows at its row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), row->enabledSwitch()) << row->row().name;
  }
  // Then round to the search, never resting on the list area, which shows no focus.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), view.searchField());
}

TEST_F(AppsViewTest, SearchIgnoresCaseAndAccentsAndClearingShowsAll) {
  // "calis" has to match "Çalış", and the dotless ı has no Unicode decomposition, so removing
  // combining marks alone would not be enough. Accents are ignored in sorting too: "cale" comes
  // before "cali", so Calendar is first.
  model.setInstalled({installed("a", "Çalışma Defteri"), installed("b", "Calendar"), installed("c", "WhatsApp")});
  AppsView view(model);
  // All cases run on one view, so the last one also shows that an empty query brings the rows back
  // after a search that found none.
  const std::pair<QString, QStringList> cases[] = {
      {"whats", {"WhatsApp:off"}},
      {"WHATS", {"WhatsApp:off"}},
      {"calis", {"Çalışma Defteri:off"}},
      {"zzz", {}},
      {"", {"Calendar:off", "Çalışma Defteri:off", "WhatsApp:off"}},
  };
  for (const auto& [query, expected] : cases) {
    view.searchField()->setText(query);
    EXPECT_EQ(shown(view), expected) << query.toStdString();
  }
}

TEST_F(AppsViewTest, SettingTheSameQueryKeepsTheCursor) {
  AppsView view(model);
  view.searchField()->setText("fire");
  view.searchField()->setCursorPosition(2);
  // QLineEdit::setText() would move the cursor to the end, position 4, so a cursor still at 2
  // shows that an equal query leaves the field alone.
  view.setQuery("fire");
  EXPECT_EQ(view.searchField()->cursorPosition(), 2);
  view.setQuery("evo");
  EXPECT_EQ(view.searchField()->text(), "evo");
  EXPECT_EQ(shown(view), QStringList({"Evolution:off"}));
}

TEST_F(AppsViewTest, NewlyInstalledAppAppearsWithoutAction) {
  AppsView view(model);
  // A copy to extend, because setInstalled() takes the whole list and not just the addition.
  auto apps = model.installed();
  apps.push_back(installed("gimp", "GIMP"));
  model.setInstalled(apps);
  EXPECT_TRUE(shown(view).contains("GIMP:off"));
}

}  // namespace
}  // namespace dotaru::test
