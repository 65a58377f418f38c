#include "Dotaru/views/SettingsView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest/QTest>

#include "Dotaru/views/AccessibilityRow.h"
#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/KeyAccessRow.h"
#include "Dotaru/views/ShortcutRecorder.h"
#include "ViewFixture.h"
#include "tests/support/StrangeSettingsFiles.h"

namespace dotaru::test {
namespace {

class SettingsViewTest : public ViewFixture {
 protected:
  // Picks a recorder by its place among the page's children. Index 1 is the one for
  // "ignoreSelection", so a new recorder placed before it would shift the tests that use it.
  ShortcutRecorder* recorder(SettingsView& view, int index) {
    return view.findChildren<ShortcutRecorder*>().at(index);
  }
};

TEST_F(SettingsViewTest, NeedRowsShowTheirBadges) {
  accessibility.trusted = true;
  model.setTapRunning(true);
  SettingsView view(model, services);
  EXPECT_EQ(view.accessibilityRow()->badgeText(), "On");
  EXPECT_TRUE(view.accessibilityRow()->turnOnButton()->isHidden());
  EXPECT_EQ(view.keyAccessRow()->badgeText(), "X11 keyboard access");
  // No refresh() here: the badge has to follow the model without one.
  model.setTapRunning(false);
  EXPECT_EQ(view.keyAccessRow()->badgeText(), "None");
}

TEST_F(SettingsViewTest, SaysPlainlyWhenLiveCorrectionCannotWorkHere) {
  // Without a problem the label does not exist at all. Later in this test it exists and is merely
  // hidden, so the two cases are checked differently.
  EXPECT_EQ(SettingsView(model, services).findChild<QLabel*>("liveCorrectionProblem"), nullptr);
  // Works on a copy, so the fixture's own services keep having no problem text.
  ViewServices withoutX11 = services;
  withoutX11.liveCorrectionProblem = "Live correction needs an X11 session.";
  SettingsView view(model, withoutX11);
  const auto* problem = view.findChild<QLabel*>("liveCorrectionProblem");
  ASSERT_NE(problem, nullptr);
  EXPECT_EQ(problem->text(), "Live correction needs an X11 session.");
  EXPECT_FALSE(problem->isHidden());

  // It is about the X11 keyboard access: not said while the input method sees keys, nor in a
  // Wayland session, where the row says how to turn the input method on.
  model.setInputMethodRunning(true);
  EXPECT_TRUE(problem->isHidden());
  model.setInputMethodRunning(false);
  EXPECT_FALSE(problem->isHidden());
  // The session is given to a new page, because the one above was built with the earlier services.
  withoutX11.session = {SessionKind::Display::wayland, SessionKind::Desktop::gnome};
  EXPECT_TRUE(SettingsView(model, withoutX11).findChild<QLabel*>("liveCorrectionProblem")->isHidden());
}

TEST_F(SettingsViewTest, ShowsTheSettingsFileErrorWhileThereIsOne) {
  std::string error = "cannot read /home/u/.config/dotaru/settings.json: Too many open files";
  // The page gets a function and not a text, so it can ask for the current error each time. The
  // lambda reads the local string by reference, which therefore has to outlive the page.
  services.settingsError = [&error] { return error; };
  SettingsView view(model, services);
  EXPECT_FALSE(view.settingsError()->isHidden());
  EXPECT_TRUE(view.settingsError()->text().endsWith("settings.json: Too many open files")) << view.settingsError()->text().toStdString();

  error.clear();
  // Clearing the string tells the page nothing. Only this call makes it ask again and hide the
  // label.
  view.refresh();
  EXPECT_TRUE(view.settingsError()->isHidden());
}

class SettingsFileLines : public SettingsViewTest, public testing::WithParamInterface<StrangeSettingsFile> {};

// What the tray's store made of the file is said in Settings: bad JSON was moved aside and the
// run started from defaults; anything else could not be read and was left where it is.
TEST_P(SettingsFileLines, SayWhatBecameOfTheSettingsFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path file = folder.filePath("settings.json").toStdString();
  GetParam().make(file);
  std::optional<JsonFileStore> fileStore;
  returnsWithin(std::chrono::seconds(5), [&] { fileStore.emplace(file); });
  services.settingsError = [&] { return fileStore->lastError(); };
  services.settingsSetAside = [&] { return fileStore->setAside(); };
  SettingsView view(model, services);
  const QString aside = view.settingsSetAside()->text();
  const QString error = view.settingsError()->text();
  if (GetParam().badJson) {
    ASSERT_TRUE(fileStore->setAside());
    EXPECT_FALSE(view.settingsSetAside()->isHidden());
    EXPECT_TRUE(aside.startsWith("Your settings file could not be read, so Dotaru started with the default settings."))
        << aside.toStdString();
    EXPECT_TRUE(aside.endsWith(QString::fromStdString(fileStore->setAside()->copy.string()))) << aside.toStdString();
    EXPECT_EQ(view.settingsSetAside()->accessibleName(), aside);
    EXPECT_TRUE(view.settingsError()->isHidden());
  } else {
    EXPECT_TRUE(view.settingsSetAside()->isHidden());
    EXPECT_FALSE(view.settingsError()->isHidden());
    EXPECT_TRUE(error.contains(QString::fromStdString(GetParam().said))) << error.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, SettingsFileLines, testing::ValuesIn(strangeSettingsFiles()), strangeFileName);

TEST_F(SettingsViewTest, TheSetAsideLineSaysWhenAndWhereInEnglishAndTurkish) {
  std::optional<JsonFileStore::SetAside> aside;
  services.settingsSetAside = [&aside] { return aside; };
  SettingsView view(model, services);
  EXPECT_TRUE(view.settingsSetAside()->isHidden());

  aside = JsonFileStore::SetAside{"/srv/u/settings.json.unreadable-20261216T064512Z", "line 1, column 9: ...", true};
  view.refresh();
  EXPECT_FALSE(view.settingsSetAside()->isHidden());
  EXPECT_EQ(view.settingsSetAside()->text(),
            "Your settings file could not be read, so Dotaru started with the default settings. "
            "The file was moved here: /srv/u/settings.json.unreadable-20261216T064512Z");
  aside->atStart = false;  // found broken by a later write
  view.refresh();
  EXPECT_EQ(view.settingsSetAside()->text(),
            "Your settings file had become unreadable, so Dotaru saved a new one. "
            "The old file was moved here: /srv/u/settings.json.unreadable-20261216T064512Z");

  QTranslator turkish;
  ASSERT_TRUE(turkish.load("dotaru_tr", ":/dotaru/translations"));
  QCoreApplication::installTranslator(&turkish);
  aside->atStart = true;
  const QString atStart = SettingsView(model, services).settingsSetAside()->text();
  aside->atStart = false;
  const QString later = SettingsView(model, services).settingsSetAside()->text();
  QCoreApplication::removeTranslator(&turkish);
  EXPECT_EQ(atStart, "Ayar dosyanız okunamadı, bu yüzden Dotaru varsayılan ayarlarla başladı. "
                     "Dosya şuraya taşındı: /srv/u/settings.json.unreadable-20261216T064512Z");
  EXPECT_EQ(later, "Ayar dosyanız okunamaz hâle gelmişti, bu yüzden Dotaru yenisini kaydetti. "
                   "Eski dosya şuraya taşındı: /srv/u/settings.json.unreadable-20261216T064512Z");
}

TEST_F(SettingsViewTest, NeedsAreReadAgainWhileShown) {
  FakeInputSources sources;
  // With a keyboard layout but no Dotaru source in the list, the row is at the step that offers to
  // add one.
  sources.sourceList = {{"xkb", "tr"}};
  services.session = {SessionKind::Display::x11, SessionKind::Desktop::gnome};
  services.inputSources = &sources;
  accessibility.trusted = true;
  SettingsView view(model, services);
  // Reading again happens while the page is shown, so this test cannot do without show().
  view.show();
  EXPECT_FALSE(view.keyAccessRow()->addSourceButton()->isHidden());

  // Both changed outside Dotaru: the source added in the desktop's settings.
  sources.sourceList.push_back({"ibus", "dotaru"});
  accessibility.trusted = false;
  // Nothing announces the change and refresh() is not called, so the page must notice it alone
  // within five seconds. The badge below is checked without a wait of its own, so accessibility
  // has to be read again no later than the sources.
  QTRY_VERIFY_WITH_TIMEOUT(view.keyAccessRow()->addSourceButton()->isHidden(), 5000);
  EXPECT_EQ(view.accessibilityRow()->badgeText(), "Off");
  // The source is now in the list but not yet in use, so the row moves on to switching and does
  // not report that all is done.
  EXPECT_EQ(view.keyAccessRow()->access().step, KeyAccess::Step::switchSource);
}

// Accessibility is switched on from Settings itself; when the session cannot, the row says what
// to do instead and keeps the button for another try.
TEST_F(SettingsViewTest, TurnOnSwitchesAccessibilityOnOrSaysWhatToDo) {
  for (const bool refuses : {false, true}) {
    FakeAccessibility desktop;
    desktop.refuses = refuses;
    // Built from scratch, so that this pass's own accessibility fake is used in place of the
    // fixture's. The services not named here keep their defaults.
    SettingsView view(model, ViewServices{.shortcuts = shortcuts, .accessibility = desktop, .loginItem = loginItem});
    AccessibilityRow* row = view.accessibilityRow();
    EXPECT_EQ(row->badgeText(), "Off");
    QPushButton* turnOn = row->turnOnButton();
    EXPECT_EQ(turnOn->text(), "Turn on");
    EXPECT_EQ(turnOn->accessibleName(), "Turn on accessibility");
    EXPECT_TRUE(row->problem()->isHidden());

    turnOn->click();
    EXPECT_EQ(desktop.trustRequests, 1);
    EXPECT_EQ(row->badgeText(), refuses ? "Off" : "On") << refuses;
    // When the desktop agrees, refuses is false, so both the button and the advice are hidden.
    // When it refuses, both stay in view and the button can be tried again.
    EXPECT_EQ(turnOn->isHidden(), !refuses);
    EXPECT_EQ(row->problem()->isHidden(), !refuses);
    if (refuses) {
      EXPECT_TRUE(row->problem()->accessibleName().contains("Install at-spi2-core"));
    }

    // Turned on some other way: the advice goes with the button.
    desktop.trusted = true;
    view.refresh();
    EXPECT_EQ(row->badgeText(), "On");
    EXPECT_TRUE(row->problem()->isHidden());
    EXPECT_TRUE(turnOn->isHidden());
  }
}

TEST_F(SettingsViewTest, SaysWhereTheSettingsAreSaved) {
  // Built from the real home directory, so the shortened path is the same for whichever user runs
  // the test.
  services.settingsFile = (QDir::homePath() + "/.config/dotaru/settings.json").toStdString();
  SettingsView view(model, services);
  EXPECT_EQ(view.settingsFileNote()->accessibleName(),
            "Dotaru saves its settings in ~/.config/dotaru/settings.json: the apps you switched on, your Dictionary, "
            "the shortcuts, the window's place and the update settings.");

  // The home directory becomes "~" only where it ends at a slash: "/home/user2" starts with the
  // characters of "/home/u" but lies outside it and stays whole. With "/" as home every absolute
  // path would match, so there nothing is shortened.
  const std::tuple<QString, QString, QString> cases[] = {
      {"", "/home/u", "~/.config/dotaru/settings.json"},
      {"/home/u/.config/dotaru/settings.json", "/home/u", "~/.config/dotaru/settings.json"},
      {"/home/u/cfg/dotaru/settings.json", "/home/u", "~/cfg/dotaru/settings.json"},
      {"/home/user2/.config/dotaru/settings.json", "/home/u", "/home/user2/.config/dotaru/settings.json"},
      {"/etc/xdg/dotaru/settings.json", "/", "/etc/xdg/dotaru/settings.json"},
  };
  for (const auto& [path, home, shown] : cases) EXPECT_EQ(SettingsView::shownPath(path, home), shown) << path.toStdString();
}

TEST_F(SettingsViewTest, OpenAtLoginSwitchesTheLoginItem) {
  SettingsView view(model, services);
  // The click must reach the login item itself; the switch and the error label then show how that
  // went.
  view.loginSwitch()->click();
  EXPECT_EQ(loginItem.onDesktop, LoginItem::Status::enabled);
  EXPECT_TRUE(view.loginSwitch()->isOn());
  EXPECT_TRUE(view.loginError()->isHidden());

  view.loginSwitch()->click();
  EXPECT_EQ(loginItem.onDesktop, LoginItem::Status::notRegistered);
  EXPECT_FALSE(view.loginSwitch()->isOn());
}

TEST_F(SettingsViewTest, OpenAtLoginFollowsTheDesktopOnRefresh) {
  SettingsView view(model, services);
  loginItem.onDesktop = LoginItem::Status::enabled;  // switched on outside Dotaru
  view.refresh();
  EXPECT_TRUE(view.loginSwitch()->isOn());
  // Waiting for approval is not the same as enabled, so the switch shows off although the item has
  // been registered.
  loginItem.onDesktop = LoginItem::Status::requiresApproval;
  view.refresh();
  EXPECT_FALSE(view.loginSwitch()->isOn());
}

TEST_F(SettingsViewTest, FailedOpenAtLoginShowsTheMessageAndTheRealState) {
  loginItem.failing = true;
  SettingsView view(model, services);
  // The click asks for on, but the login item fails. The switch must fall back to the state the
  // desktop reports and not keep the one asked for.
  view.loginSwitch()->click();
  EXPECT_FALSE(view.loginSwitch()->isOn());
  EXPECT_FALSE(view.loginError()->isHidden());
  // If no message were set, the fallback text would differ from the label and fail the test, where
  // an empty one could match an empty label.
  EXPECT_EQ(view.loginError()->text(), loginItem.errorMessage().value_or("(none)"));

  loginItem.failing = false;  // the next success clears the message
  view.loginSwitch()->click();
  EXPECT_TRUE(view.loginSwitch()->isOn());
  EXPECT_TRUE(view.loginError()->isHidden());
}

TEST_F(SettingsViewTest, RecordersShowRecordAndClearShortcuts) {
  SettingsView view(model, services);
  ShortcutRecorder* ignore = recorder(view, 1);
  EXPECT_EQ(ignore->accessibleName(), "Ignore the selected word");
  EXPECT_EQ(ignore->text(), "Ctrl+Alt+Super+I");

  ignore->startRecording();
  // Keys go to the focus proxy, the widget that takes the keyboard focus on the recorder's behalf.
  QTest::keyClick(ignore->focusProxy(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(ignore->isRecording());
  // The four flags are Control, Alt, Super and Shift in that order, so Ctrl+Shift+K sets the first
  // and the last.
  EXPECT_EQ(shortcuts.combination("ignoreSelection"), (KeyCombination{"k", true, false, false, true}));
  EXPECT_EQ(ignore->text(), "Ctrl+Shift+K");

  // A plain letter would fire while typing; Escape leaves the shortcut as it was.
  ignore->startRecording();
  QTest::keyClick(ignore->focusProxy(), Qt::Key_K);
  // A refused key does not end the recording, so the Escape that follows belongs to the same one.
  EXPECT_TRUE(ignore->isRecording());
  QTest::keyClick(ignore->focusProxy(), Qt::Key_Escape);
  EXPECT_FALSE(ignore->isRecording());
  EXPECT_EQ(ignore->text(), "Ctrl+Shift+K");

  ignore->startRecording();
  // While recording, Backspace is a command: it removes the shortcut instead of becoming its key.
  QTest::keyClick(ignore->focusProxy(), Qt::Key_Backspace);
  EXPECT_EQ(shortcuts.combination("ignoreSelection"), std::nullopt);
  EXPECT_EQ(ignore->text(), "not set");
}

TEST_F(SettingsViewTest, ACombinationAnotherShortcutHasIsRefusedNamingThatShortcut) {
  SettingsView view(model, services);
  ShortcutRecorder* ignore = recorder(view, 1);
  ignore->startRecording();
  // These keys are the default of "spellingVariants". Unlike a plain letter, a combination already
  // taken ends the recording, and the shortcut keeps what it had before.
  QTest::keyClick(ignore->focusProxy(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  EXPECT_FALSE(ignore->isRecording());
  EXPECT_EQ(shortcuts.combination("ignoreSelection"), ShortcutNames::defaultCombination("ignoreSelection"));
  EXPECT_EQ(ignore->message(),
            "Ctrl+Alt+Super+V is already the shortcut for “Choose another spelling for the selected word”. "
            "Record another one.");
  // The text must also be in view, not just stored in the recorder.
  EXPECT_FALSE(ignore->findChild<QLabel*>()->isHidden());

  ignore->startRecording();  // a new try starts without the old refusal
  EXPECT_EQ(ignore->message(), "");
  QTest::keyClick(ignore->focusProxy(), Qt::Key_Escape);
}

TEST_F(SettingsViewTest, ResetBringsBackTheDefaultUnlessAnotherShortcutHasIt) {
  SettingsView view(model, services);
  ShortcutRecorder* ignore = recorder(view, 1);
  // Reset is enabled only while the combination differs from the default, and an unset shortcut
  // counts as different.
  EXPECT_FALSE(ignore->resetButton()->isEnabled());
  EXPECT_EQ(ignore->resetButton()->accessibleName(), "Reset to default");
  ignore->clearButton()->click();
  EXPECT_TRUE(ignore->resetButton()->isEnabled());
  ignore->resetButton()->click();
  EXPECT_EQ(ignore->text(), "Ctrl+Alt+Super+I");
  EXPECT_FALSE(ignore->resetButton()->isEnabled());

  ignore->clearButton()->click();
  const KeyCombination ctrlAltSuperI{"i", true, true, true};
  // Gives the default of the cleared shortcut to another one. Resetting now would leave two
  // shortcuts with the same keys, so it is refused and the first stays unset.
  shortcuts.setCombination("spellingVariants", ctrlAltSuperI);
  ignore->resetButton()->click();
  EXPECT_EQ(shortcuts.combination("ignoreSelection"), std::nullopt);
  EXPECT_TRUE(ignore->message().contains("“Choose another spelling for the selected word”"));
}

TEST_F(SettingsViewTest, ACombinationAnotherProgramHoldsIsSaidInWordsUntilItIsFree) {
  const KeyCombination ctrlAltSuperI{"i", true, true, true};
  // The grab is dropped first and then marked as held elsewhere, so a later attempt to take it
  // back fails until the list is cleared.
  keyGrabber.release(ctrlAltSuperI);  // lost to another program
  keyGrabber.heldByOthers = {ctrlAltSuperI};
  SettingsView view(model, services);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ShortcutRecorder* ignore = recorder(view, 1);
  const QString held = "Another program uses this shortcut. Record another one, or close that program and press the "
                       "shortcut here.";
  EXPECT_EQ(ignore->message(), held);
  EXPECT_EQ(ignore->focusProxy()->toolTip(), held);

  // The keys go to the login switch, not to the recorder, so pressing the shortcut anywhere on the
  // page has to start another attempt to grab it.
  const auto press = [&] {
    QTest::keyClick(view.loginSwitch(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  };
  press();  // still held: nothing changes
  EXPECT_EQ(ignore->message(), held);
  keyGrabber.heldByOthers.clear();  // the other program ended
  // The grabber does not report that the keys are free. The press makes the page try again, and
  // success clears both the message and the tooltip.
  press();
  EXPECT_FALSE(shortcuts.isUnavailable("ignoreSelection"));
  EXPECT_EQ(ignore->message(), "");
  EXPECT_EQ(ignore->focusProxy()->toolTip(), "");

  // Lost again, and the other program ended: recording it again asks again too.
  keyGrabber.release(ctrlAltSuperI);
  ignore->startRecording();
  // This is the combination the shortcut already has. It must not be skipped as unchanged, or the
  // lost grab would never be taken again.
  QTest::keyClick(ignore->focusProxy(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  EXPECT_FALSE(shortcuts.isUnavailable("ignoreSelection"));
  EXPECT_EQ(ignore->message(), "");
}

TEST_F(SettingsViewTest, TabNeverRestsOnThePageItself) {
  SettingsView view(model, services);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.activateWindow();
  view.loginSwitch()->setFocus();
  // A Qt scroll area accepts focus by Tab unless told otherwise, which would add a stop where no
  // control is selected. Each press goes to whichever widget has the focus at that moment, so the
  // loop walks along the page's tab order.
  for (int step = 0; step < 30; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(QApplication::focusWidget()), nullptr) << step;
  }
}

TEST_F(SettingsViewTest, RecorderKeysBecomeKeysymNames) {
  // Letters come out in lower case, and a function key may stand alone. Shift+G is refused because
  // it just types a capital, and Control pressed by itself is a modifier without a key.
  const std::tuple<int, Qt::KeyboardModifiers, std::optional<KeyCombination>> cases[] = {
      {Qt::Key_G, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, KeyCombination{"g", true, true, true}},
      {Qt::Key_5, Qt::AltModifier, KeyCombination{"5", false, true}},
      {Qt::Key_F5, Qt::NoModifier, KeyCombination{"F5"}},
      {Qt::Key_Space, Qt::MetaModifier, KeyCombination{"space", false, false, true}},
      {Qt::Key_G, Qt::ShiftModifier, std::nullopt},
      {Qt::Key_Control, Qt::ControlModifier, std::nullopt},
  };
  for (const auto& [key, modifiers, expected] : cases) {
    EXPECT_EQ(ShortcutRecorder::combination(key, modifiers), expected) << key;
  }
}

}  // namespace
}  // namespace dotaru::test
