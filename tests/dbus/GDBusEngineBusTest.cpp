#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// GLib's headers before Qt's, which defines "signals" as a keyword.
#include "frontends/core/InputMethodCore.h"
#include "frontends/ibus/GDBusEngineBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QTest>

#include "Dotaru/platform/inputmethod/DBusInputMethodLink.h"
#include "Dotaru/platform/instance/DBusSingleInstance.h"
#include "tests/dbus/WaitFor.h"
#include "tests/fake/FakeProcessIdentity.h"

namespace dotaru {
namespace {

// The IBus engine's bus side on its core, beside the tray's link, in one process on one private
// bus (this process is the tray the engine trusts): text to commit comes from the tray alone, and
// what the user typed reaches the tray alone.
class GDBusEngineBusTest : public testing::Test {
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
    engineBus.start(core);
    link.start({
        .running = [this](bool running) { engineRunning = running; },
        .focus = [this](bool focused) { trayHeardFocus = focused; },
        .undone = [this](const std::string& word) { undone.push_back(word); },
        .shortcut = [this](const std::string& name) { shortcuts.push_back(name); },
    });
    ASSERT_TRUE(waitFor([&] { return engineRunning && core.tray().tray() == tray->bus().baseService().toStdString(); }));
    core.setFocus(field, true, true, [this](const std::string& text) { committed.push_back(text); });
    ASSERT_TRUE(waitFor([&] { return trayHeardFocus; }));
  }

  // A Commit call from a connection of its own, waited for.
  static QDBusMessage commitFrom(QDBusConnection bus, const QString& text) {
    QDBusMessage call = QDBusMessage::createMethodCall(DBusInputMethodLink::serviceName, DBusInputMethodLink::path,
                                                       DBusInputMethodLink::interfaceName, "Commit");
    call << text;
    return callAndWait(bus, call);
  }

  static inline DBusSingleInstance* tray = nullptr;
  GDBusEngineBus engineBus;
  InputMethodCore core{engineBus, [](std::uint32_t pid) { return pid == static_cast<std::uint32_t>(getpid()); },
                       "/nonexistent/settings.json", {}};
  // This process is the engine the tray accepts, as it is the tray the engine trusts.
  DBusInputMethodLink link{tray->bus(), tray->exported(),
                           std::make_shared<test::FakeProcessIdentity>(getpid(), "/engine"), {"/engine"}};
  ContextKeys field;
  bool engineRunning = false;
  bool trayHeardFocus = false;
  std::vector<std::string> committed, undone, shortcuts;
};

TEST_F(GDBusEngineBusTest, CommitsOnlyWhatTheTraySends) {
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
  core.setFocus(field, false, true);
  const QDBusMessage noField = commitFrom(tray->bus(), "su");
  EXPECT_EQ(noField.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(committed, std::vector<std::string>{"şu"});
}

// The undone word goes to the tray's connection alone: another listener of the session, with a
// match rule for it, hears nothing.
TEST_F(GDBusEngineBusTest, TypedWordsReachTheTrayAlone) {
  GDBusConnection* listener = g_dbus_connection_new_for_address_sync(
      g_getenv("DBUS_SESSION_BUS_ADDRESS"),
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  ASSERT_NE(listener, nullptr);
  std::vector<std::string> overheard;
  const guint subscription = g_dbus_connection_signal_subscribe(
      listener, nullptr, DBusInputMethodLink::interfaceName, nullptr, DBusInputMethodLink::path, nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal, GVariant*, gpointer heard) {
        static_cast<std::vector<std::string>*>(heard)->push_back(signal);
      },
      &overheard, nullptr);
  engineBus.correctionUndone(core.tray().tray(), "omer");
  engineBus.shortcutPressed(core.tray().tray(), "ignoreSelection");
  engineBus.focusChanged(true);  // no typed text: for every listener
  ASSERT_TRUE(waitFor([&] { return !undone.empty() && !shortcuts.empty() && !overheard.empty(); }));
  EXPECT_EQ(undone, std::vector<std::string>{"omer"});
  EXPECT_EQ(overheard, std::vector<std::string>{"FocusChanged"});
  g_dbus_connection_signal_unsubscribe(listener, subscription);
  g_object_unref(listener);
}

TEST_F(GDBusEngineBusTest, TheTrayHearsShortcutsOfTheEngineOnly) {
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
    engineBus.shortcutPressed(core.tray().tray(), "ignoreSelection");
    ASSERT_TRUE(waitFor([&] { return !shortcuts.empty(); }));
    commitFrom(forger, "x");
  }
  QDBusConnection::disconnectFromBus(forgerName);
  EXPECT_EQ(shortcuts, std::vector<std::string>{"ignoreSelection"});
}

// A tray whose process runs another program is never heard: nothing corrects, and its Commit is
// refused (here the engine trusts only a program this process is not).
TEST_F(GDBusEngineBusTest, ObeysNoTrayOfAnotherProgram) {
  GDBusEngineBus otherBus;
  std::vector<std::uint32_t> asked;
  InputMethodCore wary{otherBus, [&](std::uint32_t pid) {
                         asked.push_back(pid);
                         return false;
                       }, "/nonexistent/settings.json", {}};
  ContextKeys otherField;
  std::vector<std::string> typed;
  wary.setFocus(otherField, true, true, [&](const std::string& text) { typed.push_back(text); });
  otherBus.start(wary);
  ASSERT_TRUE(waitFor([&] { return !asked.empty(); }));
  EXPECT_EQ(asked.front(), static_cast<std::uint32_t>(getpid()));
  EXPECT_TRUE(wary.tray().tray().empty());
  EXPECT_EQ(wary.commit(tray->bus().baseService().toStdString(), "x"), InputMethodCore::CommitResult::refused);
  EXPECT_TRUE(typed.empty());
}

// What the engine serves is what dbus/org.dotaru.InputMethod.xml states.
TEST_F(GDBusEngineBusTest, ServesTheInterfaceAsStated) {
  QDBusMessage call = QDBusMessage::createMethodCall(DBusInputMethodLink::serviceName, DBusInputMethodLink::path,
                                                     "org.freedesktop.DBus.Introspectable", "Introspect");
  const QString served = callAndWait(tray->bus(), call).arguments().value(0).toString();
  for (const char* member : {"<method name=\"HasFocus\">", "<signal name=\"FocusChanged\">",
                             "<signal name=\"CorrectionUndone\">", "<signal name=\"ShortcutPressed\">",
                             "<method name=\"Commit\">"})
    EXPECT_TRUE(served.contains(member)) << member;
}

}  // namespace
}  // namespace dotaru
