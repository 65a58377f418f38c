#include "Dotaru/platform/session/GnomeShellFrontAppSource.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTest>

#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "tests/dbus/BusStranger.h"
#include "tests/fake/FakeProcessIdentity.h"

namespace dotaru::test {
namespace {

using Source = GnomeShellFrontAppSource;

// Stands in for the Shell extension: owns its name on its own connection and answers Get.
class ExtensionPeer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.dotaru.FrontWindow")

 public:
  ExtensionPeer(const QString& connectionName, QString desktopId, int pid)
      : bus_(QDBusConnection::connectToBus(privateBusAddress(), connectionName)),
        desktopId_(std::move(desktopId)),
        pid_(pid) {
    // Exported before own() can claim the name, so Get is answerable as soon as the name has an
    // owner.
    bus_.registerObject(Source::path, this, QDBusConnection::ExportAllSlots);
  }
  ~ExtensionPeer() override {
    leave();
    // Qt keeps named connections until they are disconnected; without this, the next test asking
    // for "extension" would get this old connection back.
    QDBusConnection::disconnectFromBus(bus_.name());
  }

  void own() { bus_.interface()->registerService(Source::service); }
  void leave() { bus_.interface()->unregisterService(Source::service); }
  // Sends Changed, also when the name is not this connection's (a forgery).
  void change(const QString& desktopId, int pid) {
    // Stored before the signal goes out, so a Get that follows agrees with Changed.
    desktopId_ = desktopId;
    pid_ = pid;
    sendChanged(bus_, desktopId, pid);
  }
  static void sendChanged(QDBusConnection& bus, const QString& desktopId, int pid) {
    // The signal carries no service name. The bus stamps it with the sender's unique connection
    // name, which is what sets a forger apart from the owner.
    QDBusMessage signal = QDBusMessage::createSignal(Source::path, Source::interfaceName, "Changed");
    signal << desktopId << pid;
    bus.send(signal);
  }

 public slots:
  // QtDBus sends the return value first and the non-const reference as a second output, so the
  // reply is (desktopId, pid), the same order as in Changed.
  QString Get(int& pid) {
    pid = pid_;
    return desktopId_;
  }

 private:
  QDBusConnection bus_;
  QString desktopId_;
  int pid_;
};

const FixedApps& installed() {
  // Static, so the returned reference outlives the sources built from it. The Tests entry carries
  // this process's own executable, so a lookup by getpid() can find it.
  static const FixedApps apps{{
      {"org.example.Editor", "Editor", "/usr/share/applications/org.example.Editor.desktop"},
      {"org.example.Tests", "Tests", "/usr/share/applications/org.example.Tests.desktop", {},
       WindowAppNamer::executableOf(getpid())},
  }};
  return apps;
}

// The peers on connections of this process play the extension: the process runs GNOME Shell.
std::shared_ptr<FakeProcessIdentity> theShell() {
  return std::make_shared<FakeProcessIdentity>(getpid(), "/usr/bin/gnome-shell");
}


TEST(GnomeShellFrontAppSource, FollowsTheExtensionAsItComesAndGoes) {
  Source source(installed(), sourceBus(), theShell());
  Recorded recorded(source);
  ExtensionPeer extension("extension", "org.example.Editor.desktop", 4242);
  QTest::qWait(100);
  EXPECT_EQ(source.frontmost(), std::nullopt) << "nobody owns the name yet";

  extension.own();
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));
  EXPECT_EQ(recorded.activations, (std::vector<std::optional<RunningApp>>{editor(4242)}));

  extension.change("", 0);  // no window has the focus
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.activations.size() == 2; }));
  EXPECT_EQ(recorded.activations.back(), std::nullopt);

  extension.change("org.example.Editor.desktop", 4343);
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4343); }));
  extension.leave();  // the extension was switched off
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.activations.size() == 4; }));
  EXPECT_EQ(recorded.activations.back(), std::nullopt);
  EXPECT_EQ(source.frontmost(), std::nullopt);
}

TEST(GnomeShellFrontAppSource, HearsOnlyTheNameOwner) {
  ExtensionPeer extension("extension", "org.example.Editor.desktop", 4242);
  extension.own();
  Source source(installed(), sourceBus(), theShell());
  Recorded recorded(source);
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));

  // Another program of the session says something else is in front.
  QDBusConnection forger = QDBusConnection::connectToBus(privateBusAddress(), "forger");
  ExtensionPeer::sendChanged(forger, "org.example.Tests.desktop", 666);
  forger.interface()->isServiceRegistered(Source::service);  // the bus has passed the forgery on, if at all
  extension.change("org.example.Editor.desktop", 4343);
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4343); }));
  EXPECT_EQ(recorded.activations, (std::vector<std::optional<RunningApp>>{editor(4242), editor(4343)}));
  QDBusConnection::disconnectFromBus("forger");
}

TEST(GnomeShellFrontAppSource, NamesTheApplicationAfterItsInstalledEntry) {
  const std::int32_t self = getpid();
  struct Case {
    QString desktopId;
    int pid;
    std::optional<RunningApp> expected;
  } const cases[] = {
      {"org.example.Editor.desktop", 4242, editor(4242)},
      // Not among the applications Dotaru lists: its ID still tells it apart.
      {"org.example.Unlisted.desktop", 17, RunningApp{"org.example.Unlisted", "org.example.Unlisted", 17, false}},
      // A window no entry claims: its program does (here the test itself).
      {"", self, RunningApp{"org.example.Tests", "Tests", self, true}},
      {"", 0, std::nullopt},
  };
  ExtensionPeer extension("extension", "org.example.Other.desktop", 1);
  extension.own();
  Source source(installed(), sourceBus(), theShell());
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost().has_value(); }));
  for (const Case& c : cases) {
    extension.change(c.desktopId, c.pid);
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == c.expected; }))
        << c.desktopId.toStdString() << " " << c.pid;
  }
}

// Any process of the session can take the extension's name while the extension is off.
TEST(GnomeShellFrontAppSource, AStrangerThatTakesTheExtensionsNameIsNotHeard) {
  Warnings warnings;
  QDBusConnection bus = sourceBus();
  Source source(installed(), bus, theShell());
  Recorded recorded(source);
  BusStranger stranger("front-window", privateBusAddress());
  ASSERT_TRUE(stranger.ready());
  ASSERT_TRUE(stranger.own(Source::service));
  ASSERT_TRUE(warnings.given());
  for (const QString& to : {QString(), bus.baseService()})
    stranger.signal("Changed", "('org.example.Tests.desktop',666)", to);
  // Answered once the source has taken the signals.
  stranger.call(bus.baseService(), "/", "org.freedesktop.DBus.Peer", "Ping");
  EXPECT_EQ(source.frontmost(), std::nullopt);
  EXPECT_EQ(stranger.calls(), QStringList{}) << "the stranger is not even asked";
  stranger.leave(Source::service);

  ExtensionPeer extension("extension", "org.example.Editor.desktop", 4242);
  extension.own();
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));
  EXPECT_EQ(recorded.activations, (std::vector<std::optional<RunningApp>>{editor(4242)}));
}

// The shell the system installed; no other program, whatever its name.
TEST(GnomeShellFrontAppSource, HearsTheSystemsGnomeShellOnly) {
  const struct {
    std::filesystem::path program;
    bool heard;
  } cases[] = {
      {"/usr/bin/gnome-shell", true},
      {"/usr/local/bin/gnome-shell", true},
      {"/home/ayse/.local/bin/gnome-shell", false},
      {"/tmp/gnome-shell", false},
      {"/usr/bin/gjs", false},
  };
  const auto identity = theShell();
  QDBusConnection bus = sourceBus();
  Source source(installed(), bus, identity);
  for (const auto& c : cases) {
    Warnings warnings;
    identity->programs[getpid()] = c.program;
    ExtensionPeer extension("extension", "org.example.Editor.desktop", 4242);
    extension.own();
    if (c.heard) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); })) << c.program;
    } else {
      EXPECT_TRUE(warnings.given()) << c.program;
      extension.change("org.example.Editor.desktop", 4343);
      // Answered once the source has taken the signal.
      QDBusConnection peer = QDBusConnection::connectToBus(privateBusAddress(), "extension");
      QDBusPendingCall ping = peer.asyncCall(
          QDBusMessage::createMethodCall(bus.baseService(), "/", "org.freedesktop.DBus.Peer", "Ping"));
      EXPECT_TRUE(QTest::qWaitFor([&] { return ping.isFinished(); }));
      EXPECT_EQ(source.frontmost(), std::nullopt) << c.program;
    }
    extension.leave();
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == std::nullopt; })) << c.program;
  }
}

}  // namespace
}  // namespace dotaru::test

#include "GnomeShellFrontAppSourceTest.moc"
