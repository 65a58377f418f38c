// Dotaru's KWin script in a real KWin: a headless Wayland KWin on a private session bus, the script
// loaded by the source, a GTK window put in front and closed. Run by hand (check-kwin.sh): KWin
// takes minutes to install, too long for every run.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Dotaru/platform/session/KWinFrontAppSource.h"
#include "Dotaru/platform/session/SessionFrontApps.h"
#include "PrivateProcesses.h"
#include "SessionTestSupport.h"

namespace dotaru::test {
namespace {

using Source = KWinFrontAppSource;
constexpr int startLimitMs = 60000;  // KWin on a busy machine
constexpr int changeLimitMs = 20000;

// A headless KWin of its own: HOME, runtime folder and session bus.
class KWinSession {
 public:
  KWinSession() {
    QDir(home_.path()).mkpath("run");
    QFile::setPermissions(home_.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment_ = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE",
                             "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM"})
      environment_.remove(name);
    environment_.insert("HOME", home_.path());
    environment_.insert("XDG_RUNTIME_DIR", home_.filePath("run"));
    environment_.insert("XDG_CONFIG_HOME", home_.filePath(".config"));
    environment_.insert("XDG_DATA_HOME", home_.filePath(".local/share"));
    environment_.insert("XDG_CACHE_HOME", home_.filePath(".cache"));
    environment_.insert("NO_AT_BRIDGE", "1");
    sessionAddress_ = processes_.startBus(environment_);
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", sessionAddress_);
  }

  ~KWinSession() {
    if (!testing::Test::HasFailure()) return;
    QFile log(home_.filePath("kwin.log"));
    log.open(QIODevice::ReadOnly);
    std::fprintf(stderr, "KWin's output:\n%s\n", log.readAll().right(8000).constData());
  }

  QString sessionAddress() const { return sessionAddress_; }
  // The copy of KWin that runs, where no system installs it.
  QString kwinProgram() const { return home_.filePath("kwin_wayland"); }

  // Debian installs kwin_wayland with a file capability (CAP_SYS_RESOURCE); where the bounding
  // set lacks it (a container), the program cannot even start. A copy carries no capability.
  bool startKWin() {
    const QString copy = kwinProgram();
    if (!QFile::copy(QStandardPaths::findExecutable("kwin_wayland"), copy)) return false;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
    const QProcess& kwin = processes_.start(
        copy, {"--virtual", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities", "--socket", displayName},
        environment_, home_.filePath("kwin.log"));
    return kwin.state() == QProcess::Running;
  }

  QProcess& startWindow() {
    QProcessEnvironment environment = environment_;
    environment.insert("WAYLAND_DISPLAY", displayName);
    environment.insert("GDK_BACKEND", "wayland");
    return processes_.start("/usr/bin/python3", {DOTARU_FRONT_WINDOW}, environment);
  }

  void stop(QProcess& process) { processes_.stop(process); }

  static constexpr const char* testAppId = "org.dotaru.FrontWindowTest";
  static constexpr const char* displayName = "dotaru-kwin-test";

 private:
  QTemporaryDir home_;
  PrivateProcesses processes_;
  QProcessEnvironment environment_;
  QString sessionAddress_;
};

bool scriptLoaded(QDBusConnection& bus) {
  QDBusMessage ask = QDBusMessage::createMethodCall(Source::kwinService, "/Scripting", "org.kde.kwin.Scripting",
                                                    "isScriptLoaded");
  ask << QString(Source::pluginName);
  const QDBusMessage answer = bus.call(ask);
  return answer.type() == QDBusMessage::ReplyMessage && answer.arguments().value(0).toBool();
}

TEST(KWinScript, ReportsTheActiveWindowWhileDotaruRuns) {
  if (QStandardPaths::findExecutable("kwin_wayland").isEmpty()) GTEST_SKIP() << "kwin_wayland is not installed";
  KWinSession session;
  ASSERT_FALSE(session.sessionAddress().isEmpty());
  ASSERT_TRUE(session.startKWin());
  QDBusConnection bus = QDBusConnection::connectToBus(session.sessionAddress(), "kwin-session");
  ASSERT_TRUE(QTest::qWaitFor([&] { return bus.interface()->isServiceRegistered(Source::kwinService); }, startLimitMs))
      << "KWin never came to the bus";

  const FixedApps apps{{{KWinSession::testAppId, "Front Window Test", "/front-window-test.desktop"}}};
  {
    Source source(apps, SessionFrontApps::kwinScript(QCoreApplication::applicationDirPath()), bus,
                  std::make_shared<ProcProcessIdentity>(),
                  std::vector<std::filesystem::path>{session.kwinProgram().toStdString()});  // the copy is KWin
    ASSERT_TRUE(QTest::qWaitFor([&] { return scriptLoaded(bus); }, changeLimitMs)) << "the script was never loaded";

    QProcess& window = session.startWindow();
    const RunningApp expected{KWinSession::testAppId, "Front Window Test",
                              static_cast<std::int32_t>(window.processId()), false};
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.frontmost() == expected; }, startLimitMs))
        << testing::PrintToString(source.frontmost());

    session.stop(window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !source.frontmost(); }, changeLimitMs)) << "no window is active";
  }
  // Dotaru ended: its script is gone from KWin.
  EXPECT_FALSE(scriptLoaded(bus));
  QDBusConnection::disconnectFromBus("kwin-session");
}

}  // namespace
}  // namespace dotaru::test

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
