#include "Dotaru/views/MainView.h"

#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "Dotaru/views/AppsView.h"
#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/OnOffHeader.h"
#include "Dotaru/views/ReturnPressesButtons.h"
#include "Dotaru/views/StatusItemController.h"
#include "Dotaru/views/TrayAvailability.h"
#include "Dotaru/views/WindowManager.h"
#include "ViewFixture.h"

namespace dotaru::test {
namespace {

class MainViewTest : public ViewFixture {
 protected:
  // Starts on the Apps section, which the title test and the notification test rely on. As a
  // fixture member it also outlives the views made in the test bodies.
  Navigation navigation;
};

TEST_F(MainViewTest, StatusLineTellsWhatDotaruDoes) {
  OnOffHeader header(settings);
  EXPECT_EQ(header.statusText(), "On. No apps enabled yet.");

  // The header already exists when these entries are added, so its text has to follow the settings
  // instead of being fixed at construction. One entry gives "1 app", three give the plural.
  settings.setEnabled(true, "org.gnome.TextEditor", "Text Editor");
  EXPECT_EQ(header.statusText(), "On in 1 app.");
  settings.setEnabled(true, "org.gnome.Evolution", "Evolution");
  settings.setEnabled(true, "gone.app", "Not Here Any More");  // counted though not installed
  EXPECT_EQ(header.statusText(), "On in 3 apps.");

  // Three apps are still enabled here: being off takes precedence over the count.
  settings.setIsOn(false);
  EXPECT_EQ(header.statusText(), "Off. Nothing is corrected.");
  EXPECT_FALSE(header.masterSwitch()->isOn());
}

TEST_F(MainViewTest, HeaderSwitchSwitchesCorrection) {
  OnOffHeader header(settings);
  header.masterSwitch()->click();
  EXPECT_FALSE(settings.isOn());
  EXPECT_FALSE(header.masterSwitch()->isOn());
  EXPECT_EQ(header.masterSwitch()->accessibleName(), "Dotaru");
}

TEST_F(MainViewTest, TitleAndSidebarFollowTheSection) {
  MainView view(model, updates, navigation, services);
  EXPECT_EQ(view.windowTitle(), "Apps — Dotaru");
  EXPECT_EQ(view.minimumSize(), QSize(620, 440));

  navigation.setSection(Section::settings);
  EXPECT_EQ(view.windowTitle(), "Settings — Dotaru");
  EXPECT_EQ(view.sidebar()->currentRow(), 2);

  // The other direction: the row changes first, and the navigation and the title have to follow
  // it.
  view.sidebar()->setCurrentRow(3);
  EXPECT_EQ(navigation.section(), Section::help);
  EXPECT_EQ(view.windowTitle(), "Help — Dotaru");

  // Clearing the sidebar's selection keeps the section.
  view.sidebar()->clearSelection();
  // Clearing the selection can leave the current row in place, so the row is also set to -1, Qt's
  // value for "no current item". That is not a section and must not reach the navigation.
  view.sidebar()->setCurrentRow(-1);
  EXPECT_EQ(navigation.section(), Section::help);
  EXPECT_EQ(view.windowTitle(), "Help — Dotaru");
}

TEST_F(MainViewTest, SectionIsBuiltAnewWhenSelectedAgain) {
  MainView view(model, updates, navigation, services);
  auto* apps = qobject_cast<AppsView*>(view.sectionView());
  ASSERT_NE(apps, nullptr);
  // The text marks this view: if the same view came back later, the field would still hold it.
  apps->searchField()->setText("whats");

  navigation.setSection(Section::help);
  navigation.setSection(Section::apps);
  // Fetched again because the earlier pointer belongs to the section view that was replaced.
  apps = qobject_cast<AppsView*>(view.sectionView());
  ASSERT_NE(apps, nullptr);
  EXPECT_EQ(apps->searchField()->text(), "");
}

TEST_F(MainViewTest, ChoosingTheShownSectionNotifiesNobody) {
  int changes = 0;
  QObject::connect(&navigation, &Navigation::sectionChanged, [&] { ++changes; });
  // Apps is already the section, so this must emit nothing. The change to About then shows that
  // the connection works and that 0 was a real result.
  navigation.setSection(Section::apps);
  EXPECT_EQ(changes, 0);
  navigation.setSection(Section::about);
  EXPECT_EQ(changes, 1);
}

TEST_F(MainViewTest, WindowIsMadeOnceAndReusedAfterClosing) {
  WindowManager windows(model, updates, services);
  // The manager makes no window until the first show().
  EXPECT_EQ(windows.window(), nullptr);
  windows.show(Section::dictionary);
  MainView* window = windows.window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Dictionary — Dotaru");

  window->close();
  EXPECT_FALSE(window->isVisible());
  windows.show(Section::help);
  // The same address shows that closing only hid the window. Reopening it must still switch to the
  // section asked for, here from Dictionary to Help.
  EXPECT_EQ(windows.window(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Help — Dotaru");
}

TEST_F(MainViewTest, WindowGeometryIsSavedAndRestored) {
  // Well inside the screen: restoreGeometry() moves and shrinks a window that reaches the screen's
  // edge into it (Qt 6.8 makes one as wide as the screen two pixels narrower), which is Qt's
  // business, not what this checks.
  QRect saved;
  {
    WindowManager windows(model, updates, services);
    windows.show(Section::apps);
    const QRect screen = windows.window()->screen()->availableGeometry();
    windows.window()->setGeometry(QRect(screen.topLeft() + QPoint(screen.width() / 8, screen.height() / 5),
                                        QSize(screen.width() * 5 / 8, screen.height() * 3 / 5)));
    saved = windows.window()->geometry();  // as large as the window's minimum at least
    ASSERT_TRUE(screen.adjusted(8, 8, -8, -8).contains(saved)) << "the test screen is too small for the window";
    windows.window()->close();
  }
  ASSERT_TRUE(store.data(WindowManager::geometryKey).has_value());

  WindowManager again(model, updates, services);
  again.show(Section::apps);
  EXPECT_EQ(again.window()->size(), saved.size());
  EXPECT_EQ(again.window()->geometry().topLeft(), saved.topLeft());
}

TEST_F(MainViewTest, WithoutATrayTheWindowSaysHowToComeBackUntilATrayAppears) {
  // Declared before the window manager and so destroyed after it, because the window follows its
  // changes.
  TrayAvailability tray;
  tray.setAvailable(false);
  services.tray = &tray;
  WindowManager windows(model, updates, services);
  windows.show(Section::apps);
  QLabel* hint = windows.window()->noTrayHint();
  EXPECT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->text().contains("Run Dotaru again from the applications menu to show this window."));

  tray.setAvailable(true);  // a tray host started late
  EXPECT_FALSE(hint->isVisible());
  tray.setAvailable(false);  // and went away
  EXPECT_TRUE(hint->isVisible());
}

TEST_F(MainViewTest, WithATrayNothingIsSaidAboutComingBack) {
  TrayAvailability tray;
  tray.setAvailable(true);
  services.tray = &tray;
  MainView view(model, updates, navigation, services);
  // Needed for the check to mean something: isVisible() is false for every child of a window that
  // is not shown, whatever the hint's own state.
  view.show();
  EXPECT_FALSE(view.noTrayHint()->isVisible());
}

TEST_F(MainViewTest, QuitButtonAndCtrlQQuit) {
  FakeWindows windows;
  // Qt does not trigger an action whose shortcut is ambiguous, so the second action with the same
  // keys must be alive while Ctrl+Q is tested.
  StatusItemController tray(model, windows, updates);  // its menu shows Ctrl+Q too
  MainView view(model, updates, navigation, services);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.activateWindow();
  EXPECT_TRUE(view.quitButton()->isVisible());
  EXPECT_EQ(view.quitButton()->text(), "Quit Dotaru");
  EXPECT_EQ(view.quitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

  // The spy sits on the action, not on the button, so both the click and the keys have to go
  // through it: one count after the click, two after Ctrl+Q.
  QSignalSpy quits(view.quitAction(), &QAction::triggered);
  view.quitButton()->click();
  EXPECT_EQ(quits.count(), 1);
  QTest::keyClick(&view, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits.count(), 2);
  QCoreApplication::removePostedEvents(qApp, QEvent::Quit);  // the test runner goes on
}

TEST_F(MainViewTest, EscapeAndCtrlWCloseTheWindowAfterTheSearchIsCleared) {
  MainView view(model, updates, navigation, services);
  // Used twice, because the first half of the test closes the window. It returns false when the
  // window is not exposed in time.
  const auto shown = [&view] {
    view.show();
    view.activateWindow();
    return QTest::qWaitForWindowExposed(&view);
  };
  ASSERT_TRUE(shown());
  auto* search = qobject_cast<AppsView*>(view.sectionView())->searchField();
  search->setFocus();
  QTest::keyClicks(search, "fire");
  // The first Escape is used up by the field, which goes from "fire" to empty. The second finds
  // nothing to clear and closes the window.
  QTest::keyClick(search, Qt::Key_Escape);
  EXPECT_EQ(search->text(), "");
  EXPECT_TRUE(view.isVisible());
  QTest::keyClick(search, Qt::Key_Escape);
  EXPECT_FALSE(view.isVisible());

  ASSERT_TRUE(shown());
  QTest::keyClick(&view, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(view.isVisible());
}

TEST_F(MainViewTest, ReturnPressesTheFocusedButtonAsSpaceDoes) {
  ReturnPressesButtons returnPresses;
  // On the application, the filter sees the key events of every widget in the window, so the
  // button and the switch need nothing of their own.
  qApp->installEventFilter(&returnPresses);
  MainView view(model, updates, navigation, services);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.activateWindow();
  QSignalSpy quits(view.quitAction(), &QAction::triggered);
  view.quitButton()->setFocus();
  // Return is the main key and Enter the one on the keypad. Qt gives them different codes, and
  // each must press once, hence 2.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(view.quitButton(), key);
  EXPECT_EQ(quits.count(), 2);

  GreenSwitch* header = view.header()->masterSwitch();
  header->setFocus();
  QTest::keyClick(header, Qt::Key_Return);
  EXPECT_FALSE(settings.isOn());
  // The switch is off by now. If this counted as a press it would go on again, so staying off
  // shows that the key was ignored.
  QTest::keyClick(header, Qt::Key_Return, Qt::ControlModifier);  // not a plain Return
  EXPECT_FALSE(settings.isOn());
  qApp->removeEventFilter(&returnPresses);
  QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
}

}  // namespace
}  // namespace dotaru::test
