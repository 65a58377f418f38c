#include "Dotaru/platform/session/KWinFrontAppSource.h"

#include <mutex>

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "tests/dbus/BusStranger.h"
#include "tests/fake/FakeProcessIdentity.h"

namespace dotaru::test {
namespace {

using Source = KWinFrontAppSource;

// What the fake KWin was asked, from its own thread.
class Asked {
 public:
  struct Calls {
    QStringList loads;  // "path plugin"
    QStringList unloads;
    int runs = 0;
  };
  Calls calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  template <typename Change>
  void record(Change change) {
    std::lock_guard lock(mutex_);
    change(calls_);
  }

 private:
  mutable std::mutex mutex_;
  Calls calls_;
};

// A loaded script's object: run() starts it.
class FakeScript : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Script")

 public:
  explicit FakeScript(Asked& asked) : asked_(asked) {}

 public slots:
  void run() {
    asked_.record([](Asked::Calls& calls) { ++calls.runs; });
  }

 private:
  Asked& asked_;
};

// KWin's scripting interface: loads put the script's object where KWin 5 does ("/ID"), or with
// laterPaths where later versions do.
class FakeScripting : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")

 public:
  FakeScripting(QDBusConnection bus, bool laterPaths, Asked& asked, FakeScript& script)
      : bus_(std::move(bus)), laterPaths_(laterPaths), asked_(asked), script_(script) {}

 public slots:
  int loadScript(const QString& path, const QString& plugin) {
    int id = 0;
    asked_.record([&](Asked::Calls& calls) {
      id = int(calls.loads.size());
      calls.loads << path + " " + plugin;
    });
    bus_.registerObject(laterPaths_ ? QString("/Scripting/Script%1").arg(id) : QString("/%1").arg(id), &script_,
                        QDBusConnection::ExportAllSlots);
    return id;
  }
  bool unloadScript(const QString& plugin) {
    asked_.record([&](Asked::Calls& calls) { calls.unloads << plugin; });
    return true;
  }

 private:
  QDBusConnection bus_;
  bool laterPaths_;
  Asked& asked_;
  FakeScript& script_;
};

// Stands in for KWin: owns org.kde.KWin on its own connection and calls the source as the
// script does. It answers in a thread of its own: the source waits for it when it ends.
class FakeKWin {
 public:
  explicit FakeKWin(bool laterPaths = false)
      : bus_(QDBusConnection::connectToBus(privateBusAddress(), "kwin")),
        script_(asked_),
        scripting_(bus_, laterPaths, asked_, script_) {
    scripting_.moveToThread(&thread_);
    script_.moveToThread(&thread_);
    thread_.start();
    offerScripting();
  }
  ~FakeKWin() {
    leave();
    bus_.unregisterObject("/Scripting");
    thread_.quit();
    thread_.wait();
    QDBusConnection::disconnectFromBus(bus_.name());
  }

  void own() { bus_.interface()->registerService(Source::kwinService); }
  // KWin starting up: its name is on the bus before its scripting interface.
  void hideScripting() { bus_.unregisterObject("/Scripting"); }
  void offerScripting() { bus_.registerObject("/Scripting", &scripting_, QDBusConnection::ExportAllSlots); }
  void leave() { bus_.interface()->unregisterService(Source::kwinService); }
  Asked::Calls asked() const { return asked_.calls(); }

  // What the script sends when KWin activates a window.
  void activate(const QString& desktopFileName, const QString& resourceName, const QString& resourceClass, int pid) {
    bus_.asyncCall(activated(desktopFileName, resourceName, resourceClass, pid));
  }
  static QDBusMessage activated(const QString& desktopFileName, const QString& resourceName,
                                const QString& resourceClass, int pid) {
    QDBusMessage call = QDBusMessage::createMethodCall(Source::service, Source::path, Source::interfaceName, "Activated");
    call << desktopFileName << resourceName << resourceClass << pid;
    return call;
  }

 private:
  QDBusConnection bus_;
  QThread thread_;
  Asked asked_;
  FakeScript script_;
  FakeScripting scripting_;
};

const FixedApps& installed() {
  static const FixedApps apps{{
      {"org.example.Editor", "Editor", "/usr/share/applications/org.example.Editor.desktop"},
      {"org.xfce.mousepad", "Mousepad", "/usr/share/applications/org.xfce.mousepad.desktop", {}, "mousepad"},
      {"org.example.Tests", "Tests", "/usr/share/applications/org.example.Tests.desktop", {},
       WindowAppNamer::executableOf(getpid())},
  }};
  return apps;
}

// The fake KWin's connection is this process's: the process runs KWin.
std::shared_ptr<FakeProcessIdentity> theKWin() {
  return std::make_shared<FakeProcessIdentity>(getpid(), "/usr/bin/kwin_wayland");
}

const QString script = "/usr/share/dotaru/kwin/dotaru-front-window.js";
const QString loaded = script + " " + Source::pluginName;

TEST(KWinFrontAppSource, LoadsItsScriptFollowsTheActiveWindowAndUnloadsIt) {
  FakeKWin kwin;
  kwin.own();
  {
    Source source(installed(), script, sourceBus(), theKWin());
    Recorded recorded(source);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kwin.asked().runs == 1; }));
    // A script a Dotaru left behind goes first: KWin loads a name once.
    EXPECT_EQ(kwin.asked().unloads, QStringList{Source::pluginName});
    EXPECT_EQ(kwin.asked().loads, QStringList{loaded});

    kwin.activate("org.example.Editor", "org.example.Editor", "org.example.Editor", 4242);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));
    kwin.activate("", "", "", 0);  // the active window closed, none took its place
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.activations.size() == 2; }));
    kwin.activate("org.example.Editor", "org.example.Editor", "org.example.Editor", 4343);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.activations.size() == 3; }));
    EXPECT_EQ(recorded.activations, (std::vector<std::optional<RunningApp>>{editor(4242), std::nullopt, editor(4343)}));
  }
  EXPECT_EQ(kwin.asked().unloads, (QStringList{Source::pluginName, Source::pluginName}));
}

TEST(KWinFrontAppSource, HearsOnlyKWin) {
  FakeKWin kwin;
  kwin.own();
  Source source(installed(), script, sourceBus(), theKWin());
  ASSERT_TRUE(QTest::qWaitFor([&] { return kwin.asked().runs == 1; }));
  kwin.activate("org.example.Editor", "", "", 4242);
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));

  // Another program of the session says something else is in front.
  QDBusConnection forger = QDBusConnection::connectToBus(privateBusAddress(), "forger");
  QDBusPendingCall forged = forger.asyncCall(FakeKWin::activated("org.example.Tests", "", "", 666));
  ASSERT_TRUE(QTest::qWaitFor([&] { return forged.isFinished(); }));
  EXPECT_EQ(forged.error().type(), QDBusError::AccessDenied);
  EXPECT_EQ(source.frontmost(), editor(4242));
  QDBusConnection::disconnectFromBus("forger");
}

TEST(KWinFrontAppSource, LoadsItsScriptIntoEachKWinThatComes) {
  for (const bool laterPaths : {false, true}) {
    FakeKWin kwin(laterPaths);
    Source source(installed(), script, sourceBus(), theKWin());
    QTest::qWait(100);
    EXPECT_TRUE(kwin.asked().loads.isEmpty()) << "no KWin yet";

    kwin.own();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kwin.asked().runs == 1; })) << laterPaths;
    kwin.activate("org.example.Editor", "", "", 4242);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));
    kwin.leave();  // KWin is gone, and what it said with it
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == std::nullopt; }));

    kwin.own();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kwin.asked().runs == 2; })) << laterPaths;
    EXPECT_EQ(kwin.asked().loads, (QStringList{loaded, loaded}));
  }
}

TEST(KWinFrontAppSource, WaitsForTheScriptingInterfaceOfAStartingKWin) {
  FakeKWin kwin;
  kwin.hideScripting();
  kwin.own();
  Source source(installed(), script, sourceBus(), theKWin());
  QTest::qWait(300);
  kwin.offerScripting();
  ASSERT_TRUE(QTest::qWaitFor([&] { return kwin.asked().runs == 1; }));
  EXPECT_EQ(kwin.asked().loads, QStringList{loaded});
}

TEST(KWinFrontAppSource, NamesWindowsAfterTheirInstalledEntries) {
  const std::int32_t self = getpid();
  struct Case {
    QString desktopFileName, resourceName, resourceClass;
    int pid;
    std::optional<RunningApp> expected;
  } const cases[] = {
      {"org.example.Editor", "org.example.Editor", "org.example.Editor", 5, editor(5)},
      {"org.example.Editor.desktop", "", "", 6, editor(6)},
      {"/usr/share/applications/org.example.Editor.desktop", "", "", 7, editor(7)},
      // A window of Xwayland without a desktop file name: its class tells.
      {"", "mousepad", "mousepad", 8, RunningApp{"org.xfce.mousepad", "Mousepad", 8, false}},
      // Not among the applications Dotaru lists: what KWin called it still tells it apart.
      {"org.example.Unlisted", "", "", 9, RunningApp{"org.example.Unlisted", "org.example.Unlisted", 9, false}},
      {"", "unlisted", "unlisted", 10, RunningApp{"unlisted", "unlisted", 10, false}},
      // Nothing but its process (here the test itself).
      {"", "", "", self, RunningApp{"org.example.Tests", "Tests", self, true}},
      {"", "", "", 0, std::nullopt},
  };
  FakeKWin kwin;
  kwin.own();
  Source source(installed(), script, sourceBus(), theKWin());
  ASSERT_TRUE(QTest::qWaitFor([&] { return kwin.asked().runs == 1; }));
  kwin.activate("org.example.Other", "", "", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost().has_value(); }));
  for (const Case& c : cases) {
    kwin.activate(c.desktopFileName, c.resourceName, c.resourceClass, c.pid);
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == c.expected; }))
        << c.desktopFileName.toStdString() << " " << c.resourceClass.toStdString() << " " << c.pid;
  }
}

// Any process of the session can take KWin's name while KWin is not there.
TEST(KWinFrontAppSource, AStrangerThatTakesKWinsNameIsNotHeardNorGivenTheScript) {
  Warnings warnings;
  Source source(installed(), script, sourceBus(), theKWin());
  BusStranger stranger("kwin", privateBusAddress());
  ASSERT_TRUE(stranger.ready());
  ASSERT_TRUE(stranger.own(Source::kwinService));
  ASSERT_TRUE(warnings.given());
  EXPECT_EQ(stranger.call(Source::service, Source::path, Source::interfaceName, "Activated",
                          "('org.example.Tests','','',666)"),
            "error org.freedesktop.DBus.Error.AccessDenied");
  EXPECT_EQ(source.frontmost(), std::nullopt);
  EXPECT_EQ(stranger.calls(), QStringList{}) << stranger.calls().join("; ").toStdString();
  stranger.leave(Source::kwinService);

  FakeKWin kwin;
  kwin.own();
  ASSERT_TRUE(QTest::qWaitFor([&] { return kwin.asked().runs == 1; }));
  kwin.activate("org.example.Editor", "", "", 4242);
  EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == editor(4242); }));
}

// KWin as the system installed it, for Wayland or X11; no other program, whatever its name.
TEST(KWinFrontAppSource, HearsTheSystemsKWinOnly) {
  const struct {
    std::filesystem::path program;
    bool heard;
  } cases[] = {
      {"/usr/bin/kwin_wayland", true},
      {"/usr/bin/kwin_x11", true},
      {"/home/ayse/.local/bin/kwin_wayland", false},
      {"/usr/bin/kwin_wayland_wrapper", false},
  };
  const auto identity = theKWin();
  Source source(installed(), script, sourceBus(), identity);
  for (const auto& c : cases) {
    Warnings warnings;
    identity->programs[getpid()] = c.program;
    FakeKWin kwin;
    kwin.own();
    if (c.heard) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return kwin.asked().runs == 1; })) << c.program;
    } else {
      EXPECT_TRUE(warnings.given()) << c.program;
      QDBusConnection peer = QDBusConnection::connectToBus(privateBusAddress(), "kwin");
      QDBusPendingCall refused = peer.asyncCall(FakeKWin::activated("org.example.Editor", "", "", 4242));
      ASSERT_TRUE(QTest::qWaitFor([&] { return refused.isFinished(); }));
      EXPECT_EQ(refused.error().type(), QDBusError::AccessDenied) << c.program;
      EXPECT_EQ(kwin.asked().loads, QStringList{}) << c.program;
    }
    kwin.leave();
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == std::nullopt; }));
  }
}

}  // namespace
}  // namespace dotaru::test

#include "KWinFrontAppSourceTest.moc"
