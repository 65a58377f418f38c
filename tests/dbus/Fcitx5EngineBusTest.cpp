#include <map>
#include <string>

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "frontends/fcitx5/Fcitx5EngineBus.h"

namespace dotaru {
namespace {

// Each member of the stated interface with its signature: "in->out" for a method, the arguments'
// for a signal.
std::map<std::string, std::string> stated(const QString& file) {
  QFile xml(file);
  EXPECT_TRUE(xml.open(QIODevice::ReadOnly)) << file.toStdString();
  QXmlStreamReader reader(&xml);
  std::map<std::string, std::string> members;
  std::string member, in, out;
  bool method = false;
  while (!reader.atEnd()) {
    reader.readNext();
    const auto name = reader.name();
    if (reader.isStartElement() && (name == u"method" || name == u"signal")) {
      member = reader.attributes().value("name").toString().toStdString();
      method = name == u"method";
      in.clear();
      out.clear();
    } else if (reader.isStartElement() && name == u"arg") {
      const auto type = reader.attributes().value("type").toString().toStdString();
      (reader.attributes().value("direction") == u"out" ? out : in) += type;
    } else if (reader.isEndElement() && (name == u"method" || name == u"signal")) {
      members[member] = method ? in + "->" + out : in;
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return members;
}

// The addon's vtable is written in Fcitx5's macros: it must be what dbus/org.dotaru.InputMethod.xml
// states, as the IBus engine serves it from the file itself.
TEST(Fcitx5EngineBus, ServesTheInterfaceAsStated) {
  fcitx::dbus::Bus bus(fcitx::dbus::BusType::Session);
  Fcitx5EngineBus engineBus(bus);
  std::map<std::string, std::string> served;
  for (const char* name : {"HasFocus", "Commit"}) {
    const auto* method = engineBus.findMethod(name);
    ASSERT_NE(method, nullptr) << name;
    served[name] = method->signature() + "->" + method->ret();
  }
  served["FocusChanged"] = engineBus.FocusChangedSignal.signature();
  served["CorrectionUndone"] = engineBus.CorrectionUndoneSignal.signature();
  served["ShortcutPressed"] = engineBus.ShortcutPressedSignal.signature();
  EXPECT_EQ(served, stated(DOTARU_DBUS_DIR "/org.dotaru.InputMethod.xml"));
}

}  // namespace
}  // namespace dotaru
