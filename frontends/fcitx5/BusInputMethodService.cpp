#include "frontends/fcitx5/BusInputMethodService.h"

#include <fcitx-utils/log.h>

#include "frontends/fcitx5/BusTrayLink.h"

namespace dotaru {
namespace {

constexpr char serviceName[] = "org.dotaru.InputMethod";
constexpr char objectPath[] = "/org/dotaru/InputMethod";
constexpr char interfaceName[] = "org.dotaru.InputMethod";

}  // namespace

BusInputMethodService::BusInputMethodService(fcitx::dbus::Bus& bus, const BusTrayLink& tray) : tray_(tray) {
  if (!bus.addObjectVTable(objectPath, interfaceName, *this)) FCITX_WARN() << "cannot serve " << objectPath;
  if (!bus.requestName(serviceName, fcitx::Flags<fcitx::dbus::RequestNameFlag>(0)))
    FCITX_WARN() << "another process owns " << serviceName << ": the tray will not hear Dotaru";
}

void BusInputMethodService::focusIn() {
  if (++focused_ == 1) FocusChanged(true);
}

void BusInputMethodService::focusOut() {
  if (focused_ > 0 && --focused_ == 0) FocusChanged(false);
}

// Text committed lands in whatever field the user is in: no other process of the session may
// type there through this addon.
void BusInputMethodService::commit(const std::string& text) {
  const auto* call = currentMessage();
  if (tray_.owner().empty() || !call || call->sender() != tray_.owner())
    throw fcitx::dbus::MethodCallError("org.freedesktop.DBus.Error.AccessDenied",
                                       "only the owner of org.dotaru.Dotaru may commit text");
  if (!commit_ || !commit_(text))
    throw fcitx::dbus::MethodCallError("org.freedesktop.DBus.Error.Failed",
                                       "no text field served by Dotaru has the focus");
}

}  // namespace dotaru
