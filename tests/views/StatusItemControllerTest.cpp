/*
 * Exercises the tray icon, its tooltip and its menu, with a fake window manager that records the
 * sections it is asked to show. The menu depends on the front app, the settings and the updater,
 * so the helpers rebuild it before they read it, and a test looks an action up again after each
 * change. Changes to the settings may reach the icon and the tooltip a little later, and those
 * checks wait for the value. The tests for the open menu send real keys to it and leave it as it
 * was built.
 */
#include "Dotaru/views/StatusItemController.h"

#include <QAction>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QtTest/QTest>

#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/MenuSwitchView.h"
#include "ViewFixture.h"

namespace dotaru::test {
namespace {

class StatusItemControllerTest : public ViewFixture {
 protected:
  // The menu as titles, "-" for a separator and "[switch]" for the switch.
  QStringList titles() {
    controller.rebuildMenu();
    QStringList titles;
    for (QAction* action : controller.menu().actions()) {
      if (action->isSeparator()) titles << "-";
      else if (qobject_cast<QWidgetAction*>(action)) titles << "[switch]";
      else titles << action->text();
    }
    return titles;
  }

  // Rebuilds first, so the result matches the current state. Do not keep it across another call of
  // action() or titles(), as the rebuild may replace the actions.
  QAction* action(const QString& title) {
    controller.rebuildMenu();
    for (QAction* action : controller.menu().actions())
      if (action->text() == title) return action;
    return nullptr;
  }

  void frontApp(const std::string& id, const std::string& name) { model.setFrontApp(AppModel::FrontApp{id, name}); }

  FakeWindows windows;
  // Made from the fake windows, so it has to stay declared after them: members are built in order
  // of declaration and destroyed in reverse.
  StatusItemController controller{model, windows, updates};
};

TEST_F(StatusItemControllerTest, MenuListsEveryItemInOrder) {
  frontApp("org.gnome.TextEditor", "Text Editor");
  EXPECT_EQ(titles(), QStringList({"[switch]", "-", "Enabled in Text Editor", "-", "Apps…", "Dictionary…", "Settings…",
                                   "Help…", "-", "About Dotaru", "Check for Updates…", "-", "Quit Dotaru"}));
  EXPECT_EQ(action("Quit Dotaru")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(StatusItemControllerTest, WithoutAnUpdateFeedTheMenuHasNoUpdateItem) {
  updates.feed = false;
  // Without a front app, eight entries come first: the switch, two separators, the four sections
  // and a separator. Entry 8 is therefore the About item.
  EXPECT_EQ(titles().mid(8), QStringList({"About Dotaru", "-", "Quit Dotaru"}));
}

TEST_F(StatusItemControllerTest, WithoutFrontAppTwoSeparatorsFollowTheSwitch) {
  // The front app's item drops out but the separators on both sides stay. Qt menus show
  // neighbouring separators as one by default.
  EXPECT_EQ(titles().mid(0, 4), QStringList({"[switch]", "-", "-", "Apps…"}));
}

TEST_F(StatusItemControllerTest, UpdateItemIsGreyedWhileTheUpdaterCannotCheck) {
  // The test starts from an updater that cannot check. Without this the greyed item would prove
  // nothing.
  ASSERT_FALSE(updates.canCheck());
  EXPECT_FALSE(action("Check for Updates…")->isEnabled());
  EXPECT_TRUE(action("About Dotaru")->isEnabled());

  updates.setCanCheck(true);
  QAction* check = action("Check for Updates…");
  EXPECT_TRUE(check->isEnabled());
  check->trigger();
  EXPECT_EQ(updates.checks, 1);
}

TEST_F(StatusItemControllerTest, EnabledInTogglesTheFrontAppAndTwiceRestoresIt) {
  frontApp("org.gnome.TextEditor", "Text Editor");
  EXPECT_FALSE(action("Enabled in Text Editor")->isChecked());
  action("Enabled in Text Editor")->trigger();
  EXPECT_TRUE(settings.isEnabled("org.gnome.TextEditor"));
  // The name is stored along with the id, so the app can be listed by name later.
  EXPECT_EQ(settings.enabledApps()->at("org.gnome.TextEditor"), "Text Editor");
  EXPECT_TRUE(action("Enabled in Text Editor")->isChecked());
  action("Enabled in Text Editor")->trigger();
  EXPECT_FALSE(settings.isEnabled("org.gnome.TextEditor"));
}

TEST_F(StatusItemControllerTest, SectionItemsOpenTheirSections) {
  const std::pair<QString, Section> cases[] = {{"Apps…", Section::apps},
                                               {"Dictionary…", Section::dictionary},
                                               {"Settings…", Section::settings},
                                               {"Help…", Section::help},
                                               {"About Dotaru", Section::about}};
  for (const auto& [title, section] : cases) {
    action(title)->trigger();
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(windows.shown.empty()) << title.toStdString();
    EXPECT_EQ(windows.shown.back(), section) << title.toStdString();
  }
}

TEST_F(StatusItemControllerTest, SwitchShowsTheCurrentStateAndSwitchesCorrection) {
  settings.setIsOn(false);
  // Called for the rebuild alone; the titles are not used.
  titles();
  EXPECT_FALSE(controller.switchView()->isOn());
  EXPECT_EQ(controller.switchView()->stateText(), "Off");

  controller.switchView()->greenSwitch()->click();
  EXPECT_TRUE(settings.isOn());
  // No rebuild since the click: the row has to update its own text.
  EXPECT_EQ(controller.switchView()->stateText(), "On");
  EXPECT_EQ(controller.switchView()->greenSwitch()->accessibleName(), "Dotaru");
}

// The menu as it opens from the tray, driven from the keyboard.
class OpenMenuTest : public StatusItemControllerTest {
 protected:
  void SetUp() override {
    // popup() returns at once, while exec() would block here until the menu was closed.
    menu().popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu()));
  }
  void TearDown() override {
    menu().hide();
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);  // the test runner goes on
  }
  QMenu& menu() { return controller.menu(); }
  // Searches without a rebuild, unlike action(), so that the menu is not changed while it is open.
  QAction* shown(const QString& title) {
    for (QAction* action : menu().actions())
      if (action->text() == title) return action;
    return nullptr;
  }
};

TEST_F(OpenMenuTest, CtrlQQuitsWhileTheMenuIsOpen) {
  QAction* quit = shown("Quit Dotaru");
  ASSERT_NE(quit, nullptr);
  QSignalSpy quits(quit, &QAction::triggered);
  QTest::keyClick(&menu(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits.count(), 1);
}

TEST_F(OpenMenuTest, TheSwitchRowShowsWhenTheArrowKeysReachIt) {
  MenuSwitchView* row = controller.switchView();
  EXPECT_FALSE(row->isHighlighted());
  // The first Down lands on the switch row. The second skips the separators and goes to the next
  // item, so the highlight has to leave the row, and Up brings it back.
  QTest::keyClick(&menu(), Qt::Key_Down);
  EXPECT_TRUE(row->isHighlighted());
  QTest::keyClick(&menu(), Qt::Key_Down);
  EXPECT_FALSE(row->isHighlighted());
  QTest::keyClick(&menu(), Qt::Key_Up);
  EXPECT_TRUE(row->isHighlighted());
  // Return acts on the highlighted row. Correction was on, so this turns it off.
  QTest::keyClick(&menu(), Qt::Key_Return);
  EXPECT_FALSE(settings.isOn());
}

TEST_F(StatusItemControllerTest, IconIsDimmedUnlessCorrectionActsInFront) {
  frontApp("org.gnome.TextEditor", "Text Editor");
  // An app is in front but not enabled, so nothing would be corrected there.
  EXPECT_EQ(controller.iconOpacity(), StatusItemController::dimmedOpacity);

  settings.setEnabled(true, "org.gnome.TextEditor", "Text Editor");
  QTRY_COMPARE(controller.iconOpacity(), 1.0);

  settings.setIsOn(false);
  QTRY_COMPARE(controller.iconOpacity(), StatusItemController::dimmedOpacity);
  settings.setIsOn(true);
  QTRY_COMPARE(controller.iconOpacity(), 1.0);

  // Dotaru's own window in front: dimmed, while the menu still offers the previous application.
  model.setDotaruIsFront(true);
  // The front app is still enabled and correction is on, so only the window of Dotaru itself
  // accounts for the dimming.
  EXPECT_EQ(controller.iconOpacity(), StatusItemController::dimmedOpacity);
  EXPECT_NE(action("Enabled in Text Editor"), nullptr);
}

TEST_F(StatusItemControllerTest, TooltipSaysTheState) {
  const auto tooltip = [this] { return controller.trayIcon().toolTip(); };
  EXPECT_EQ(tooltip(), "Dotaru: on");  // nothing in front yet

  frontApp("org.xfce.mousepad", "Mousepad");
  EXPECT_EQ(tooltip(), "Dotaru: on");  // not enabled there
  settings.setEnabled(true, "org.xfce.mousepad", "Mousepad");
  // QTRY_COMPARE needs the same type on both sides, hence the explicit QString.
  QTRY_COMPARE(tooltip(), QString("Dotaru: on in Mousepad"));

  settings.setIsOn(false);
  QTRY_COMPARE(tooltip(), QString("Dotaru: off"));
  settings.setIsOn(true);
  QTRY_COMPARE(tooltip(), QString("Dotaru: on in Mousepad"));

  model.setDotaruIsFront(true);
  // No app is named while Dotaru is in front, although Mousepad is still enabled.
  EXPECT_EQ(tooltip(), "Dotaru: on");
  model.setDotaruIsFront(false);
  // Terminal is not among the enabled apps, so the plain text stays even though another app is
  // enabled.
  frontApp("org.gnome.Terminal", "Terminal");
  EXPECT_EQ(tooltip(), "Dotaru: on");
}

TEST_F(StatusItemControllerTest, FlashEndsOnTheRestingBrightness) {
  controller.flash();
  // Waits for the dip before waiting for the end. Otherwise the next check could pass at once on
  // the opacity from before the flash.
  QTRY_VERIFY(controller.iconOpacity() < 0.3);
  QTRY_COMPARE(controller.iconOpacity(), StatusItemController::dimmedOpacity);

  frontApp("org.gnome.TextEditor", "Text Editor");
  settings.setEnabled(true, "org.gnome.TextEditor", "Text Editor");
  QTRY_COMPARE(controller.iconOpacity(), 1.0);
  // The same flash from full brightness must end at 1.0, so the resting value depends on the
  // current state and is not fixed.
  controller.flash();
  QTRY_VERIFY(controller.iconOpacity() < 0.3);
  QTRY_COMPARE(controller.iconOpacity(), 1.0);
}

}  // namespace
}  // namespace dotaru::test
