#pragma once

#include <memory>
#include <string>

#include <fcitx-utils/dbus/bus.h>
#include <fcitx-utils/dbus/servicewatcher.h>
#include <fcitx-utils/handlertable.h>

namespace dotaru {

// Follows the tray's org.dotaru.Dotaru.Correction on the session bus: whether correction acts
// on the application in front. No tray, no correction. All calls asynchronous: the key path
// only reads the last answer.
class BusTrayLink {
 public:
  explicit BusTrayLink(fcitx::dbus::Bus& bus);

  bool correcting() const { return correcting_; }
  // The unique bus name of the tray's process, or empty while none owns org.dotaru.Dotaru.
  const std::string& owner() const { return owner_; }

 private:
  void ownerChanged(const std::string& owner);
  bool changed(fcitx::dbus::Message& message);
  bool answered(fcitx::dbus::Message& reply);

  fcitx::dbus::Bus& bus_;
  fcitx::dbus::ServiceWatcher watcher_;
  std::unique_ptr<fcitx::HandlerTableEntry<fcitx::dbus::ServiceWatcherCallback>> watch_;
  std::unique_ptr<fcitx::dbus::Slot> match_;
  std::unique_ptr<fcitx::dbus::Slot> question_;  // IsCorrecting in flight, dropped when the tray goes
  bool correcting_ = false;
  std::string owner_;
  bool heardChange_ = false;  // CorrectingChanged came before the answer to IsCorrecting
};

}  // namespace dotaru
