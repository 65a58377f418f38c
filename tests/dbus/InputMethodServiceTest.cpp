#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

// GLib's headers before Qt's, which defines "signals" as a keyword.
#include "frontends/ibus/InputMethodService.h"
#include "frontends/ibus/TrayLink.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QTest>

#include "Dotaru/platform/inputmethod/DBusInputMethodLink.h"
#include "Dotaru/platform/instance/DBusSingleInstance.h"
#include "tests/fake/FakeProcessIdentity.h"

namespace dotaru {
namespace {

// Qt's event loop runs GLib's main context here, so waiting on one serves both sides.
bool waitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(20000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

// The engine's bus side (its service and the tray it follows) beside the tray's link, in one
// process on one private bus: text to commit comes from the tray's name alone, and the tray hears
// the engine's shortcuts.
class InputMethodServiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    tray = new DBusSingleInstance;
    ASSERT_EQ(tray->claim({InstanceRequest::Kind::show, {}}), SingleInstance::Claim::first) << tray->problem();
  }
  static void TearDownTestSuite() {
    delete tray;
    tray = nullptr;
  }

  void SetUp() override {
    service.onCommit([this](const std::string& text) {
      committed.push_back(text);
      return fieldInFocus;
    });
    link.start({
        .running = [this](bool running) { engineRunning = running; },
        .focus = [](bool) {},
        .undone = [](const std::string&) {},
        .shortcut = [this](const std::string& name) { shortcuts.push_back(name); },
    });
    ASSERT_TRUE(waitFor([&] { return engineRunning && trayLink.owner() == tray->bus().baseService().toStdString(); }));
  }

  // A Commit call from a connection of its own, waited for.
  static QDBusMessage commitFrom(QDBusConnection bus, const QString& text) {
    QDBusMessage call = QDBusMessage::createMethodCall(DBusInputMethodLink::serviceName, DBusInputMethodLink::path,
                                                       DBusInputMethodLink::interfaceName, "Commit");
    call << text;
    QDBusPendingCallWatcher answer(bus.asyncCall(call));
    waitFor([&] { return answer.isFinished(); });
    return answer.reply();
  }

  static inline DBusSingleInstance* tray = nullptr;
  TrayLink trayLink;
  InputMethodService service{trayLink};
  // The engine's side runs in this process, which plays Dotaru's installed engine.
  DBusInputMethodLink link{tray->bus(), tray->exported(),
                           std::make_shared<test::FakeProcessIdentity>(getpid(), "/usr/libexec/dotaru-ibus-engine"),
                           DBusInputMethodLink::enginePrograms("/usr/bin/dotaru")};
  bool engineRunning = false;
  bool fieldInFocus = true;
  std::vector<std::string> committed;
  std::vector<std::string> shortcuts;
};

TEST_F(InputMethodServiceTest, CommitsOnlyWhatTheTraySends) {
  link.commit("şu");
  ASSERT_TRUE(waitFor([&] { return !committed.empty(); }));
  EXPECT_EQ(committed, std::vector<std::string>{"şu"});

  const QString forgerName = "forger";
  {
    QDBusConnection forger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, forgerName);
    const QDBusMessage refused = commitFrom(forger, "rm -rf ~\n");
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.AccessDenied");
  }
  QDBusConnection::disconnectFromBus(forgerName);
  EXPECT_EQ(committed, std::vector<std::string>{"şu"});

  // The tray's own call, refused when no field the engine serves has the focus.
  fieldInFocus = false;
  const QDBusMessage noField = commitFrom(tray->bus(), "su");
  EXPECT_EQ(noField.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(committed, (std::vector<std::string>{"şu", "su"}));
}

TEST_F(InputMethodServiceTest, TheTrayHearsShortcutsOfTheEngineOnly) {
  const QString forgerName = "forger";
  {
    QDBusConnection forger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, forgerName);
    QDBusMessage forged = QDBusMessage::createSignal(DBusInputMethodLink::path, DBusInputMethodLink::interfaceName,
                                                     "ShortcutPressed");
    forged << QString("toggleDotaru");
    forger.send(forged);
    QDBusMessage targeted = QDBusMessage::createTargetedSignal(
        tray->bus().baseService(), DBusInputMethodLink::path, DBusInputMethodLink::interfaceName, "ShortcutPressed");
    targeted << QString("toggleDotaru");
    forger.send(targeted);
    // Sent after the forged signals: once the engine's arrives, theirs would have.
    service.shortcutPressed("ignoreSelection");
    ASSERT_TRUE(waitFor([&] { return !shortcuts.empty(); }));
    // A round trip through the forger's connection: everything it sent has been delivered.
    commitFrom(forger, "x");
  }
  QDBusConnection::disconnectFromBus(forgerName);
  EXPECT_EQ(shortcuts, std::vector<std::string>{"ignoreSelection"});
}

}  // namespace
}  // namespace dotaru
