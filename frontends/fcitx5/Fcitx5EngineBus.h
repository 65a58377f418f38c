#pragma once

#include <memory>
#include <string>

#include <fcitx-utils/dbus/bus.h>
#include <fcitx-utils/dbus/objectvtable.h>
#include <fcitx-utils/dbus/servicewatcher.h>
#include <fcitx-utils/handlertable.h>

#include "frontends/core/EngineBus.h"

namespace dotaru {

class InputMethodCore;

// The addon's side of the session bus, over Fcitx5's D-Bus library: owns org.dotaru.InputMethod
// while the addon is loaded and serves it as dbus/org.dotaru.InputMethod.xml states, follows the
// owner of the tray's name and its CorrectingChanged, and answers the core's questions. Nothing
// waits on the bus.
class Fcitx5EngineBus : public EngineBus, public fcitx::dbus::ObjectVTable<Fcitx5EngineBus> {
 public:
  explicit Fcitx5EngineBus(fcitx::dbus::Bus& bus);

  // Starts serving and following; the core must outlive the bus.
  void start(InputMethodCore& core);

  void focusChanged(bool hasFocus) override { FocusChanged(hasFocus); }
  void correctionUndone(const std::string& tray, const std::string& word) override { CorrectionUndoneTo(tray, word); }
  void shortcutPressed(const std::string& tray, const std::string& name) override { ShortcutPressedTo(tray, name); }
  void askProcess(const std::string& owner) override;
  void askCorrecting(const std::string& owner) override;

  // The interface as served, for checking against the stated one.
  FCITX_OBJECT_VTABLE_METHOD(hasFocus, "HasFocus", "", "b");
  FCITX_OBJECT_VTABLE_METHOD(commit, "Commit", "s", "");
  FCITX_OBJECT_VTABLE_SIGNAL(FocusChanged, "FocusChanged", "b");
  FCITX_OBJECT_VTABLE_SIGNAL(CorrectionUndone, "CorrectionUndone", "s");
  FCITX_OBJECT_VTABLE_SIGNAL(ShortcutPressed, "ShortcutPressed", "s");

 private:
  bool hasFocus() const;
  void commit(const std::string& text);
  bool correctingChanged(fcitx::dbus::Message& message);

  fcitx::dbus::Bus& bus_;
  InputMethodCore* core_ = nullptr;
  fcitx::dbus::ServiceWatcher watcher_;
  std::unique_ptr<fcitx::HandlerTableEntry<fcitx::dbus::ServiceWatcherCallback>> watch_;
  std::unique_ptr<fcitx::dbus::Slot> match_;
  std::unique_ptr<fcitx::dbus::Slot> processQuestion_;     // dropped with the next owner
  std::unique_ptr<fcitx::dbus::Slot> correctingQuestion_;
};

}  // namespace dotaru
