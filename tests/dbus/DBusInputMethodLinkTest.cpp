#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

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
#include "tests/dbus/BusStranger.h"
#include "tests/dbus/WaitFor.h"
#include "tests/fake/FakeProcessIdentity.h"

namespace dotaru {
namespace {

using Log = std::vector<std::string>;

// The engine's object; its signals are sent as plain messages.
class EngineObject : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.dotaru.InputMethod")

 public:
  bool hasFocus = false;
  std::vector<std::string> committed;

 public slots:
  bool HasFocus() const { return hasFocus; }
  void Commit(const QString& text) { committed.push_back(text.toStdString()); }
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
  const std::vector<std::string>& committed() const { return engine_.committed; }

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
    return callAndWait(bus_, call);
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

// The programs a tray installed in /usr/bin takes for the engine.
std::vector<std::filesystem::path> engines() { return DBusInputMethodLink::enginePrograms("/usr/bin/dotaru"); }
constexpr const char* installedEngine = "/usr/libexec/dotaru-ibus-engine";

// The warnings the link gives, noted while a test runs.
std::vector<std::string> warnings;
void noteWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) warnings.push_back(message.toStdString());
}

// The one instance, claimed once for the run (the name stays with the connection), and a link
// of each test's own that notes what it hears. The test's own process runs the engine installed
// beside a tray in /usr/bin: the peers it plays on connections of their own are Dotaru's engine.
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
  void SetUp() override {
    warnings.clear();
    qInstallMessageHandler(noteWarnings);
  }
  void TearDown() override { qInstallMessageHandler(nullptr); }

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
  // Once the link has found the name's owner to be no engine of Dotaru's.
  static bool refused() {
    return waitFor([] { return !warnings.empty(); });
  }

  static inline DBusSingleInstance* tray = nullptr;
  std::shared_ptr<test::FakeProcessIdentity> identity =
      std::make_shared<test::FakeProcessIdentity>(getpid(), installedEngine);
  DBusInputMethodLink link{tray->bus(), tray->exported(), identity, engines()};
  Log heard;
};

TEST_F(DBusInputMethodLinkTest, HearsOnlyTheOwnerOfTheEngineName) {
  start();
  Peer engine("engine");
  Peer forger("forger");
  ASSERT_TRUE(engine.own(true));
  ASSERT_TRUE(hears({"running", "focus"})) << testing::PrintToString(heard);

  const QString trayName = tray->bus().baseService();
  engine.send("FocusChanged", false);
  engine.send("CorrectionUndone", "omer", trayName);  // the engine tells the tray alone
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

// What the engine's name was given for: its owner's signals, and the text the tray types.
void playStranger(test::BusStranger& stranger, DBusInputMethodLink& link, const QString& trayName) {
  for (const QString& to : {QString(), trayName}) {
    stranger.signal("FocusChanged", "(true,)", to);
    stranger.signal("CorrectionUndone", "('forged',)", to);
    stranger.signal("ShortcutPressed", "('toggleDotaru',)", to);
  }
  link.commit("secret");
  // Answered once the tray has taken what the stranger sent, and sent it what it had to.
  stranger.call(DBusSingleInstance::serviceName, DBusInstanceObject::path, CorrectionAdaptor::interfaceName,
                "IsCorrecting");
}

// Any process of the session can take the engine's name while the engine is not running.
TEST_F(DBusInputMethodLinkTest, AStrangerThatTakesTheEnginesNameIsNotHeardAndGetsNoText) {
  start();
  Peer engine("engine");
  ASSERT_TRUE(engine.own(false));
  ASSERT_TRUE(hears({"running", "no focus"})) << testing::PrintToString(heard);
  engine.leave();
  ASSERT_TRUE(hears({"running", "no focus", "gone"})) << testing::PrintToString(heard);

  test::BusStranger stranger("input-method", qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
  ASSERT_TRUE(stranger.ready());
  ASSERT_TRUE(waitFor([&] { return stranger.own(DBusInputMethodLink::serviceName); }));
  link.commit("before the answer");
  ASSERT_TRUE(refused());
  playStranger(stranger, link, tray->bus().baseService());
  EXPECT_EQ(heard, (Log{"running", "no focus", "gone"}));
  stranger.leave(DBusInputMethodLink::serviceName);

  // Dotaru's engine comes after it: heard, and given the text.
  Peer again("again");
  ASSERT_TRUE(waitFor([&] { return again.own(true); }));
  ASSERT_TRUE(hears({"running", "no focus", "gone", "running", "focus"})) << testing::PrintToString(heard);
  link.commit("şu");
  again.send("CorrectionUndone", "kitap", tray->bus().baseService());
  ASSERT_TRUE(hears({"running", "no focus", "gone", "running", "focus", "undone kitap"}))
      << testing::PrintToString(heard);
  EXPECT_TRUE(waitFor([&] { return again.committed() == std::vector<std::string>{"şu"}; }));
  EXPECT_EQ(stranger.calls(), QStringList{}) << stranger.calls().join("; ").toStdString();
}

TEST_F(DBusInputMethodLinkTest, AStrangerOwningTheNameBeforeTheTrayStartsIsNotHeard) {
  test::BusStranger stranger("input-method", qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
  ASSERT_TRUE(stranger.ready());
  ASSERT_TRUE(waitFor([&] { return stranger.own(DBusInputMethodLink::serviceName); }));
  start();
  ASSERT_TRUE(refused());
  playStranger(stranger, link, tray->bus().baseService());
  stranger.leave(DBusInputMethodLink::serviceName);
  Peer engine("engine");
  ASSERT_TRUE(waitFor([&] { return engine.own(true); }));
  ASSERT_TRUE(hears({"running", "focus"})) << testing::PrintToString(heard);
  EXPECT_EQ(stranger.calls(), QStringList{}) << stranger.calls().join("; ").toStdString();
}

// Dotaru's IBus engine where the tray is installed or beside it (a build tree), and the program
// of the system's Fcitx5, which loads Dotaru's addon; no other program, not even the tray's own.
TEST_F(DBusInputMethodLinkTest, TakesDotarusEngineProgramsForTheEngine) {
  ASSERT_EQ(engines().size(), 3u);
  EXPECT_EQ(engines()[0], installedEngine);
  EXPECT_EQ(engines()[1], "/usr/bin/dotaru-ibus-engine");
  EXPECT_EQ(engines()[2].filename(), "fcitx5");
  const struct {
    std::filesystem::path program;
    bool isEngine;
  } cases[] = {
      {"/usr/bin/dotaru-ibus-engine", true},
      {engines()[2], true},
      {"/usr/bin/dotaru", false},
      {"/usr/bin/python3", false},
  };
  start();
  for (const auto& c : cases) {
    identity->programs[getpid()] = c.program;
    heard.clear();
    warnings.clear();
    Peer engine("engine");
    ASSERT_TRUE(waitFor([&] { return engine.own(true); }));
    if (c.isEngine) {
      EXPECT_TRUE(hears({"running", "focus"})) << c.program << " " << testing::PrintToString(heard);
    } else {
      EXPECT_TRUE(refused()) << c.program;
    }
    link.commit("x");
    engine.isCorrecting();  // answered after the tray sent what it had to
    const auto committed = c.isEngine ? std::vector<std::string>{"x"} : std::vector<std::string>{};
    EXPECT_TRUE(waitFor([&] { return engine.committed() == committed; })) << c.program;
    engine.leave();
    if (c.isEngine) {
      EXPECT_TRUE(hears({"running", "focus", "gone"})) << c.program;
    }
  }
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
