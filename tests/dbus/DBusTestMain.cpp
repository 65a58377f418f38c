#include <csignal>
#include <cstdio>

#include <sys/prctl.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

// The session-bus services against a private bus started once for the whole run: nothing here
// may reach the bus of the session the tests run in.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QCoreApplication app(argc, argv);
  QProcess bus;
  bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Ends with this process, also when a test crashes.
  bus.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
  if (!bus.waitForStarted() || !bus.waitForReadyRead()) {
    std::fprintf(stderr, "dbus-daemon did not start: %s\n", qPrintable(bus.errorString()));
    return 1;
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
  const int result = RUN_ALL_TESTS();
  bus.terminate();
  bus.waitForFinished();
  return result;
}
