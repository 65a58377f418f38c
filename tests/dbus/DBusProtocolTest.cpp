#include <functional>

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QTest>

#include "Dotaru/platform/inputmethod/DBusInputMethodLink.h"
#include "Dotaru/platform/instance/DBusSingleInstance.h"
#include "dbus/BusNames.h"
#include "tests/dbus/StatedInterface.h"
#include "tests/dbus/WaitFor.h"

namespace dotaru {
namespace {

// What the tray and the GNOME Shell extension serve is what dbus/ states; the input methods are
// checked beside their own tests.
TEST(DBusProtocol, TheTrayServesCorrectionAsStated) {
  DBusSingleInstance tray;
  ASSERT_EQ(tray.claim({InstanceRequest::Kind::show, {}}), SingleInstance::Claim::first) << tray.problem();
  DBusInputMethodLink link(tray.bus(), tray.exported());
  QTest::qWait(10);  // Qt takes the adaptor in on the next turn of the loop
  const QDBusMessage call = QDBusMessage::createMethodCall(bus::trayService, bus::trayPath,
                                                           "org.freedesktop.DBus.Introspectable", "Introspect");
  const QString served = callAndWait(tray.bus(), call).arguments().value(0).toString();
  const auto stated = statedMembers(bus::correctionInterface);
  ASSERT_FALSE(stated.empty());
  EXPECT_EQ(interfaceMembers(served, bus::correctionInterface), stated);
}

TEST(DBusProtocol, TheShellExtensionServesFrontWindowAsStated) {
  QFile script(DOTARU_SHELL_EXTENSION "/extension.js");
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  const QString source = QString::fromUtf8(script.readAll());
  const auto start = source.indexOf("`"), end = source.indexOf("`", start + 1);
  ASSERT_GT(end, start);
  const auto stated = statedMembers(bus::frontWindowInterface);
  ASSERT_FALSE(stated.empty());
  EXPECT_EQ(interfaceMembers(source.mid(start + 1, end - start - 1), bus::frontWindowInterface), stated);
}

}  // namespace
}  // namespace dotaru
