#include <map>
#include <string>

#include <gtest/gtest.h>

#include "frontends/fcitx5/Fcitx5EngineBus.h"
#include "tests/dbus/StatedInterface.h"

namespace dotaru {
namespace {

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
  EXPECT_EQ(served, statedMembers("org.dotaru.InputMethod"));
}

}  // namespace
}  // namespace dotaru
