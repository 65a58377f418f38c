// Dotaru's Shell extension in a real GNOME Shell: a headless Wayland session on private buses,
// the extension enabled through gsettings, a GTK window put in front.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Dotaru/platform/session/GnomeShellFrontAppSource.h"
#include "PrivateProcesses.h"
#include "SessionTestSupport.h"

namespace dotaru::test {
namespace {

using Source = GnomeShellFrontAppSource;
constexpr int startLimitMs = 90000;  // gnome-shell on a busy machine
// For changes in a shell that is already up: the focus lost, the extension's name released.
constexpr int changeLimitMs = 20000;

// A headless GNOME Shell of its own: HOME, runtime folder, system and session bus.
class ShellSession {
 public:
  // Files come first, then the environment, then the buses, because each bus is started with the
  // environment built so far. The shell itself waits for startShell(), so settings can be written
  // before it.
  ShellSession() {
    QDir(home_.path()).mkpath("run");
    // The XDG runtime folder has to be accessible to its owner alone (mode 0700).
    QFile::setPermissions(home_.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    installExtension();
    installTestApplication();
    environment_ = QProcessEnvironment::systemEnvironment();
    // Inherited values would lead the processes to the desktop the tests run on. A
    // GSETTINGS_BACKEND of "memory" would also keep what gsettings writes from ever reaching the
    // shell, which is another process.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE",
                             "XDG_CURRENT_DESKTOP", "GSETTINGS_BACKEND"})
      environment_.remove(name);
    environment_.insert("HOME", home_.path());
    environment_.insert("XDG_RUNTIME_DIR", home_.filePath("run"));
    environment_.insert("XDG_CONFIG_HOME", home_.filePath(".config"));
    environment_.insert("XDG_DATA_HOME", home_.filePath(".local/share"));
    environment_.insert("XDG_CACHE_HOME", home_.filePath(".cache"));
    environment_.insert("NO_AT_BRIDGE", "1");
    // gnome-shell stops at the login manager without a system bus.
    environment_.insert("DBUS_SYSTEM_BUS_ADDRESS", processes_.startBus(environment_));
    // Started after the system bus address is set, so that services this bus activates inherit it.
    sessionAddress_ = processes_.startBus(environment_);
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", sessionAddress_);
  }

  // The body runs before the members are destroyed, so the log in home_ can still be read. After a
  // failure its last 8000 bytes are printed; a passing test prints nothing.
  ~ShellSession() {
    if (!testing::Test::HasFailure()) return;
    QFile log(home_.filePath("gnome-shell.log"));
    log.open(QIODevice::ReadOnly);
    std::fprintf(stderr, "gnome-shell's output:\n%s\n", log.readAll().right(8000).constData());
  }

  QString sessionAddress() const { return sessionAddress_; }

  // Runs with the session's environment, so it changes the private settings and not the user's.
  // False when the tool cannot start, takes over 30 seconds or exits with an error.
  bool gsettings(const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start("gsettings", arguments);
    return process.waitForFinished(30000) && process.exitCode() == 0;
  }

  // The display gets a fixed name, so startWindow() can point its client at it without asking the
  // shell.
  void startShell() {
    processes_.start("gnome-shell",
                     {"--headless", "--wayland", "--no-x11", "--virtual-monitor", "1280x800", "--wayland-display",
                      displayName},
                     environment_, home_.filePath("gnome-shell.log"));
  }

  QProcess& startWindow() {
    // A copy, so the display variables reach the window alone and not what is started later from
    // environment_.
    QProcessEnvironment environment = environment_;
    environment.insert("WAYLAND_DISPLAY", displayName);
    environment.insert("GDK_BACKEND", "wayland");
    return processes_.start("/usr/bin/python3", {DOTARU_FRONT_WINDOW}, environment);
  }

  void stop(QProcess& process) { processes_.stop(process); }

  // The id ties three things together: the desktop file's name, the application list given to the
  // source, and the application the test expects in front.
  static constexpr const char* testAppId = "org.dotaru.FrontWindowTest";
  static constexpr const char* displayName = "dotaru-front-test";

 private:
  void installExtension() {
    // GNOME Shell wants the folder named after the extension's UUID, the same string the test puts
    // into enabled-extensions.
    const QString folder = home_.filePath(".local/share/gnome-shell/extensions/dotaru@dotaru.org");
    QDir().mkpath(folder);
    for (const char* file : {"metadata.json", "extension.js"})
      QFile::copy(QStringLiteral(DOTARU_SHELL_EXTENSION "/") + file, folder + "/" + file);
  }

  // Known to the shell before it starts, so that it names the window after it.
  void installTestApplication() {
    QDir().mkpath(home_.filePath(".local/share/applications"));
    QFile entry(home_.filePath(".local/share/applications/") + testAppId + ".desktop");
    entry.open(QIODevice::WriteOnly);
    entry.write("[Desktop Entry]\nType=Application\nName=Front Window Test\nExec=/usr/bin/python3 " DOTARU_FRONT_WINDOW
                "\n");
  }

  // Declared first and so destroyed last: the folder is still there while processes_ is torn down.
  QTemporaryDir home_;
  PrivateProcesses processes_;
  QProcessEnvironment environment_;
  QString sessionAddress_;
};

bool owned(QDBusConnection& bus, const QString& name) { return bus.interface()->isServiceRegistered(name); }

// Whether the overview is closed; closes it if not.
bool leaveOverview(QDBusConnection& bus) {
  QDBusMessage get = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                    "org.freedesktop.DBus.Properties", "Get");
  get << "org.gnome.Shell" << "OverviewActive";
  const QDBusMessage active = bus.call(get);
  // An error reply also counts as closed; the caller then still depends on its second condition,
  // the expected application in front.
  if (active.type() != QDBusMessage::ReplyMessage || !active.arguments().value(0).value<QDBusVariant>().variant().toBool())
    return true;
  QDBusMessage set = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                    "org.freedesktop.DBus.Properties", "Set");
  set << "org.gnome.Shell" << "OverviewActive" << QVariant::fromValue(QDBusVariant(false));
  bus.call(set);
  // Still false after asking the shell to close it: the next poll reads the property again and
  // confirms the change.
  return false;
}

// Follows one window through the extension's life: enabled before the shell starts, the window
// focused, the window closed, the extension disabled. The steps build on one another, so the waits
// that later steps need are assertions that end the test.
TEST(GnomeShellExtension, PublishesTheFocusedWindowUntilDisabled) {
  if (QStandardPaths::findExecutable("gnome-shell").isEmpty()) GTEST_SKIP() << "gnome-shell is not installed";
  ShellSession session;
  ASSERT_FALSE(session.sessionAddress().isEmpty());
  ASSERT_TRUE(session.gsettings({"set", "org.gnome.shell", "enabled-extensions", "['dotaru@dotaru.org']"}));
  session.startShell();

  QDBusConnection bus = QDBusConnection::connectToBus(session.sessionAddress(), "shell-session");
  const FixedApps apps{{{ShellSession::testAppId, "Front Window Test", "/front-window-test.desktop"}}};
  // Created before the shell owns the extension's name, so the source also has to notice the name
  // appearing.
  Source source(apps, bus);
  ASSERT_TRUE(QTest::qWaitFor([&] { return owned(bus, Source::service); }, startLimitMs))
      << "the extension never took its name";

  // leaveOverview() calls this name, which is waited for separately from the extension's own.
  ASSERT_TRUE(QTest::qWaitFor([&] { return owned(bus, "org.gnome.Shell"); }, startLimitMs));
  QProcess& window = session.startWindow();
  const auto pid = static_cast<std::int32_t>(window.processId());
  const RunningApp expected{ShellSession::testAppId, "Front Window Test", pid, false};
  // The source asked before the window came: this is the extension's Changed. The session starts
  // in the overview (at the end of its start animation), where no window has the focus.
  ASSERT_TRUE(QTest::qWaitFor([&] { return leaveOverview(bus) && source.frontmost() == expected; }, startLimitMs))
      << testing::PrintToString(source.frontmost());

  // Asks the extension directly, past the source. Its answer carries the id with ".desktop", while
  // the source gave the same application without the suffix.
  const QDBusMessage answer =
      bus.call(QDBusMessage::createMethodCall(Source::service, Source::path, Source::interfaceName, "Get"));
  ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
  EXPECT_EQ(answer.arguments(), (QVariantList{QString(ShellSession::testAppId) + ".desktop", pid}));

  session.stop(window);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !source.frontmost(); }, changeLimitMs)) << "no window has the focus";

  // Switched off: the name goes, and with it the application in front.
  ASSERT_TRUE(session.gsettings({"set", "org.gnome.shell", "enabled-extensions", "[]"}));
  // The name is watched on the bus itself, so this holds regardless of what the source reports.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !owned(bus, Source::service); }, changeLimitMs));
  QDBusConnection::disconnectFromBus("shell-session");
}

}  // namespace
}  // namespace dotaru::test

// The application object has to exist before the tests run: qWaitFor processes Qt events while it
// polls, and D-Bus signals arrive through them.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
