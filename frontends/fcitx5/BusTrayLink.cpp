#include "frontends/fcitx5/BusTrayLink.h"

#include <fcitx-utils/dbus/matchrule.h>
#include <fcitx-utils/dbus/message.h>
#include <fcitx-utils/log.h>

namespace dotaru {
namespace {

constexpr char service[] = "org.dotaru.Dotaru";
constexpr char path[] = "/org/dotaru/Dotaru";
constexpr char interface[] = "org.dotaru.Dotaru.Correction";
constexpr std::uint64_t answerTimeout = 5'000'000;  // µs

}  // namespace

BusTrayLink::BusTrayLink(fcitx::dbus::Bus& bus) : bus_(bus), watcher_(bus) {
  match_ = bus_.addMatch(fcitx::dbus::MatchRule(service, path, interface, "CorrectingChanged"),
                         [this](fcitx::dbus::Message& message) { return changed(message); });
  watch_ = watcher_.watchService(
      service, [this](const std::string&, const std::string&, const std::string& owner) { ownerChanged(owner); });
}

void BusTrayLink::ownerChanged(const std::string& owner) {
  question_.reset();
  owner_ = owner;
  heardChange_ = false;
  if (owner_.empty()) {
    correcting_ = false;
    return;
  }
  auto call = bus_.createMethodCall(service, path, interface, "IsCorrecting");
  question_ = call.callAsync(answerTimeout, [this](fcitx::dbus::Message& reply) { return answered(reply); });
}

// Only the name's current owner is heard.
bool BusTrayLink::changed(fcitx::dbus::Message& message) {
  if (owner_.empty() || message.sender() != owner_ || message.signature() != "b") return false;
  bool correcting = false;
  message >> correcting;
  correcting_ = correcting;
  heardChange_ = true;
  return false;
}

bool BusTrayLink::answered(fcitx::dbus::Message& reply) {
  if (reply.isError() || reply.signature() != "b") {
    FCITX_WARN() << "cannot ask the tray whether it corrects: " << reply.errorMessage();
  } else if (!heardChange_) {  // a change signalled meanwhile is newer
    bool correcting = false;
    reply >> correcting;
    correcting_ = correcting;
  }
  return true;
}

}  // namespace dotaru
