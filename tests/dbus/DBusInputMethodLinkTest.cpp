#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QTest>

#include "Dotaru/platform/inputmethod/CorrectionAdaptor.h"
#include "Dotaru/platform/inputmethod/DBusInputMethodLink.h"
#include "Dotaru/platform/instance/DBusSingleInstance.h"

namespace dotaru {
namespace {

using Log = std::vector<std::string>;

bool waitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(20000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

// The engine's object; its signals are sent as plain messages.
class EngineObject : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.dotaru.InputMethod")

 public:
  bool hasFocus = false;

 public slots:
  bool HasFocus() const { return hasFocus; }
};

// What a process of the session hears of the tray's Correction interface.
class CorrectingSignals : public QObject {
  Q_OBJECT

 public:
  std::vector<bool> values;

 public slots:
  void changed(bool correcting) { values.push_back(correcting); }
};

// Another process of the session on a connection of its own: the engine once it owns the
// engine's name, a forger otherwise. Calls are waited for on the event loop: the tray answers
// from this same thread.
class Peer {
 public:
  explicit Peer(const QString& name)
      : name_(name), bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {}
  ~Peer() { QDBusConnection::disconnectFromBus(name_); }

  QDBusConnection& bus() { return bus_; }

  bool own(bool hasFocus) {
    engine_.hasFocus = hasFocus;
    bus_.registerObject(DBusInputMethodLink::path, &engine_, QDBusConnection::ExportAllSlots);
    return bus_.interface()->registerService(DBusInputMethodLink::serviceName).value() ==
           QDBusConnectionInterface::ServiceRegistered;
  }
  void leave() { bus_.interface()->unregisterService(DBusInputMethodLink::serviceName); }

  // A signal of the engine's interface, to every subscriber or to one connection.
  void send(const QString& signal, const QVariant& argument, const QString& to = {}) {
    QDBusMessage message =
        to.isEmpty() ? QDBusMessage::createSignal(DBusInputMethodLink::path, DBusInputMethodLink::interfaceName, signal)
                     : QDBusMessage::createTargetedSignal(to, DBusInputMethodLink::path,
                                                          DBusInputMethodLink::interfaceName, signal);
    message << argument;
    bus_.send(message);
  }

  // Answered after the tray has taken everything this peer sent before.
  QDBusMessage callTray(const char* interface, const char* method, const QVariantList& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(DBusSingleInstance::serviceName, DBusInstanceObject::path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCallWatcher answer(bus_.asyncCall(call));
    waitFor([&] { return answer.isFinished(); });
    return answer.reply();
  }
  bool isCorrecting() {
    const QDBusMessage reply = callTray(CorrectionAdaptor::interfaceName, "IsCorrecting");
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    return reply.arguments().value(0).toBool();
  }

 private:
  QString name_;
  QDBusConnection bus_;
  EngineObject engine_;
};

// The one instance, claimed once for the run (the name stays with the connection), and a link
// of each test's own that notes what it hears.
class DBusInputMethodLinkTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    tray = new DBusSingleInstance;
    ASSERT_EQ(tray->claim({InstanceRequest::Kind::show, {}}), SingleInstance::Claim::first) << tray->problem();
  }
  static void TearDownTestSuite() {
    delete tray;
    tray = nullptr;
  }

  void start() {
    link.start({
        .running = [this](bool running) { heard.push_back(running ? "running" : "gone"); },
        .focus = [this](bool hasFocus) { heard.push_back(hasFocus ? "focus" : "no focus"); },
        .undone = [this](const std::string& word) { heard.push_back("undone " + word); },
        .shortcut = [this](const std::string& name) { heard.push_back("shortcut " + name); },
    });
  }
  bool hears(const Log& expected) {
    return waitFor([&] { return heard == expected; });
  }

  static inline DBusSingleInstance* tray = nullptr;
  DBusInputMethodLink link{tray->bus(), tray->exported()};
  Log heard;
};

TEST_F(DBusInputMethodLinkTest, HearsOnlyTheOwnerOfTheEngineName) {
  start();
  Peer engine("engine");
  Peer forger("forger");
  ASSERT_TRUE(engine.own(true));
  ASSERT_TRUE(hears({"running", "focus"})) << testing::PrintToString(heard);

  engine.send("FocusChanged", false);
  engine.send("CorrectionUndone", "omer");
  const QString trayName = tray->bus().baseService();
  for (const QString& to : {QString(), trayName}) {
    forger.send("FocusChanged", true, to);
    forger.send("CorrectionUndone", "forged", to);
  }
  forger.isCorrecting();
  engine.isCorrecting();
  EXPECT_EQ(heard, (Log{"running", "focus", "no focus", "undone omer"}));

  engine.leave();
  EXPECT_TRUE(hears({"running", "focus", "no focus", "undone omer", "gone"})) << testing::PrintToString(heard);
}

TEST_F(DBusInputMethodLinkTest, FollowsTheEngineAcrossRestarts) {
  Peer first("first");
  ASSERT_TRUE(first.own(false));
  start();  // the engine was there before the tray
  ASSERT_TRUE(hears({"running", "no focus"})) << testing::PrintToString(heard);

  first.leave();
  Peer second("second");
  ASSERT_TRUE(waitFor([&] { return second.own(true); }));
  ASSERT_TRUE(hears({"running", "no focus", "gone", "running", "focus"})) << testing::PrintToString(heard);

  // The engine that left is no longer heard.
  first.send("CorrectionUndone", "stale");
  second.send("CorrectionUndone", "kitap");
  first.isCorrecting();
  second.isCorrecting();
  EXPECT_EQ(heard, (Log{"running", "no focus", "gone", "running", "focus", "undone kitap"}));
}

TEST_F(DBusInputMethodLinkTest, PublishesChangesBesideTheInstanceRequests) {
  std::vector<InstanceRequest::Kind> requests;
  tray->onRequest([&](const InstanceRequest& request) {
    requests.push_back(request.kind);
    return true;
  });
  start();
  Peer engine("engine");
  CorrectingSignals changes;
  engine.bus().connect(DBusSingleInstance::serviceName, DBusInstanceObject::path, CorrectionAdaptor::interfaceName,
                       "CorrectingChanged", &changes, SLOT(changed(bool)));
  link.publishCorrecting(false);
  EXPECT_FALSE(engine.isCorrecting());
  changes.values.clear();

  for (bool correcting : {true, true, false, true}) link.publishCorrecting(correcting);
  EXPECT_TRUE(engine.isCorrecting());
  EXPECT_EQ(changes.values, (std::vector<bool>{true, false, true}));  // changes only

  const QDBusMessage toggled = engine.callTray(DBusInstanceObject::interfaceName, "Toggle");
  EXPECT_EQ(toggled.type(), QDBusMessage::ReplyMessage) << toggled.errorMessage().toStdString();
  EXPECT_EQ(requests, std::vector<InstanceRequest::Kind>{InstanceRequest::Kind::toggle});
  tray->onRequest(nullptr);
}

}  // namespace
}  // namespace dotaru

#include "DBusInputMethodLinkTest.moc"
