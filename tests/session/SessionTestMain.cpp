#include <gtest/gtest.h>

#include <QCoreApplication>

#include "PrivateProcesses.h"
#include "SessionTestSupport.h"

namespace dotaru::test {
namespace {
QString busAddress;
}  // namespace

QString privateBusAddress() { return busAddress; }

}  // namespace dotaru::test

// One private session bus for every test of this binary, stopped at its end.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  dotaru::test::PrivateProcesses processes;
  dotaru::test::busAddress = processes.startBus();
  if (dotaru::test::busAddress.isEmpty()) {
    std::fprintf(stderr, "no private session bus could be started (dbus-daemon)\n");
    return 1;
  }
  // Whatever asks for the session bus finds the private one.
  qputenv("DBUS_SESSION_BUS_ADDRESS", dotaru::test::busAddress.toUtf8());
  return RUN_ALL_TESTS();
}
