#include "Dotaru/views/AppsView.h"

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

  AppRowView* row(const AppsView& view, const std::string& name) {
    for (AppRowView* row : view.rowViews())
      if (row->row().name == name) return row;
    return nullptr;
  }
};

TEST_F(AppsViewTest, EnabledAppsComeFirstThenTheOthersByName) {
  settings.setEnabled(true, "whatsapp", "WhatsApp");
  AppsView view(model);
  EXPECT_EQ(shown(view), QStringList({"WhatsApp:on", "Evolution:off", "Firefox:off", "Text Editor:off"}));
  EXPECT_EQ(view.searchField()->placeholderText(), "Search apps");
}

TEST_F(AppsViewTest, SwitchingAnAppOnMovesItUp) {
  AppsView view(model);
  row(view, "Text Editor")->enabledSwitch()->click();
  EXPECT_EQ(settings.enabledApps()->at("org.gnome.TextEditor"), "Text Editor");
  EXPECT_EQ(shown(view).first(), "Text Editor:on");
  EXPECT_EQ(row(view, "Text Editor")->enabledSwitch()->accessibleName(), "Correct in Text Editor");
}

TEST_F(AppsViewTest, RemovedAppStaysWhileEnabledAndLeavesWhenSwitchedOff) {
  settings.setEnabled(true, "gone", "Gone App");
  AppsView view(model);
  EXPECT_EQ(shown(view).first(), "Gone App:on(missing)");

  row(view, "Gone App")->enabledSwitch()->click();
  EXPECT_FALSE(settings.isEnabled("gone"));
  EXPECT_EQ(row(view, "Gone App"), nullptr);
}

TEST_F(AppsViewTest, SearchIgnoresCaseAndAccentsAndClearingShowsAll) {
  model.setInstalled({installed("a", "Çalışma Defteri"), installed("b", "Calendar"), installed("c", "WhatsApp")});
  AppsView view(model);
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
  view.setQuery("fire");
  EXPECT_EQ(view.searchField()->cursorPosition(), 2);
  view.setQuery("evo");
  EXPECT_EQ(view.searchField()->text(), "evo");
  EXPECT_EQ(shown(view), QStringList({"Evolution:off"}));
}

TEST_F(AppsViewTest, NewlyInstalledAppAppearsWithoutAction) {
  AppsView view(model);
  auto apps = model.installed();
  apps.push_back(installed("gimp", "GIMP"));
  model.setInstalled(apps);
  EXPECT_TRUE(shown(view).contains("GIMP:off"));
}

}  // namespace
}  // namespace dotaru::test
