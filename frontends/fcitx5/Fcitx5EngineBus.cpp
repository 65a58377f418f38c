#include "frontends/fcitx5/Fcitx5EngineBus.h"

#include <fcitx-utils/dbus/matchrule.h>
#include <fcitx-utils/dbus/message.h>
#include <fcitx-utils/log.h>

#include "dbus/BusNames.h"
#include "frontends/core/InputMethodCore.h"

namespace dotaru {
namespace {

constexpr std::uint64_t answerTimeout = 5'000'000;  // µs

}  // namespace

Fcitx5EngineBus::Fcitx5EngineBus(fcitx::dbus::Bus& bus) : bus_(bus), watcher_(bus) {}

void Fcitx5EngineBus::start(InputMethodCore& core) {
  core_ = &core;
  if (!bus_.addObjectVTable(bus::inputMethodPath, bus::inputMethodInterface, *this))
    FCITX_WARN() << "cannot serve " << bus::inputMethodPath;
  if (!bus_.requestName(bus::inputMethodService, fcitx::Flags<fcitx::dbus::RequestNameFlag>(0)))
    FCITX_WARN() << "another process owns " << bus::inputMethodService << ": the tray will not hear Dotaru";
  match_ = bus_.addMatch(fcitx::dbus::MatchRule(bus::trayService, bus::trayPath, bus::correctionInterface, "CorrectingChanged"),
                         [this](fcitx::dbus::Message& message) { return correctingChanged(message); });
  watch_ = watcher_.watchService(bus::trayService, [this](const std::string&, const std::string&,
                                                          const std::string& owner) {
    processQuestion_.reset();
    correctingQuestion_.reset();
    core_->tray().ownerChanged(owner);
  });
}

bool Fcitx5EngineBus::hasFocus() const { return core_ && core_->hasFocus(); }

// Text committed lands in whatever field the user is in: no other process of the session may
// type there through this addon.
void Fcitx5EngineBus::commit(const std::string& text) {
  const auto* call = currentMessage();
  switch (core_->commit(call ? call->sender() : std::string(), text)) {
    case InputMethodCore::CommitResult::committed:
      return;
    case InputMethodCore::CommitResult::refused:
      throw fcitx::dbus::MethodCallError("org.freedesktop.DBus.Error.AccessDenied",
                                         "only Dotaru's tray may commit text");
    case InputMethodCore::CommitResult::noField:
      throw fcitx::dbus::MethodCallError("org.freedesktop.DBus.Error.Failed",
                                         "no text field served by Dotaru has the focus");
  }
}

bool Fcitx5EngineBus::correctingChanged(fcitx::dbus::Message& message) {
  if (message.signature() != "b") return false;
  bool correcting = false;
  message >> correcting;
  core_->tray().correctingChanged(message.sender(), correcting);
  return false;
}

void Fcitx5EngineBus::askProcess(const std::string& owner) {
  auto call = bus_.createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "GetConnectionUnixProcessID");
  call << owner;
  processQuestion_ = call.callAsync(answerTimeout, [this, owner](fcitx::dbus::Message& reply) {
    if (reply.isError() || reply.signature() != "u") return true;  // unknown: not trusted
    std::uint32_t pid = 0;
    reply >> pid;
    core_->tray().processAnswered(owner, pid);
    return true;
  });
}

void Fcitx5EngineBus::askCorrecting(const std::string& owner) {
  auto call = bus_.createMethodCall(owner.c_str(), bus::trayPath, bus::correctionInterface, "IsCorrecting");
  correctingQuestion_ = call.callAsync(answerTimeout, [this, owner](fcitx::dbus::Message& reply) {
    if (reply.isError() || reply.signature() != "b") {
      FCITX_WARN() << "cannot ask the tray whether it corrects: " << reply.errorMessage();
      return true;
    }
    bool correcting = false;
    reply >> correcting;
    core_->tray().correctingAnswered(owner, correcting);
    return true;
  });
}

}  // namespace dotaru
