#pragma once

#include <memory>
#include <vector>

#include <fcitx-utils/dbus/bus.h>
#include <fcitx/addoninstance.h>
#include <fcitx/inputcontextproperty.h>
#include <fcitx/inputmethodengine.h>
#include <fcitx/instance.h>

#include "frontends/fcitx5/BusInputMethodService.h"
#include "frontends/fcitx5/BusTrayLink.h"
#include "frontends/fcitx5/ContextState.h"
#include "frontends/fcitx5/SettingsFileWatcher.h"

namespace dotaru {

// The input method "dotaru" inside Fcitx5: one typing session per input context. Keys arrive
// before the application; a correction deletes the word before the caret in the client's
// surrounding text and commits the corrected word with the finishing character, so the user's
// next key cannot overtake it. The tray is heard and told over the session bus, as the IBus
// engine does, and the settings file is read, never written.
class DotaruAddon : public fcitx::InputMethodEngine {
 public:
  explicit DotaruAddon(fcitx::Instance& instance);
  ~DotaruAddon() override;

  void keyEvent(const fcitx::InputMethodEntry& entry, fcitx::KeyEvent& event) override;
  void activate(const fcitx::InputMethodEntry& entry, fcitx::InputContextEvent& event) override;
  void deactivate(const fcitx::InputMethodEntry& entry, fcitx::InputContextEvent& event) override;
  void reset(const fcitx::InputMethodEntry& entry, fcitx::InputContextEvent& event) override;

 private:
  ContextState& state(fcitx::InputContext& context);
  bool isCurrent(fcitx::InputContext& context);
  void setFocus(fcitx::InputContext& context, bool focused);
  void surroundingTextChanged(fcitx::InputContext& context);
  bool commitToFocused(const std::string& text);

  fcitx::Instance& instance_;
  fcitx::dbus::Bus bus_;
  BusTrayLink tray_;
  BusInputMethodService service_;
  SettingsFileWatcher settings_;
  fcitx::FactoryFor<ContextState> states_;
  fcitx::TrackableObjectReference<fcitx::InputContext> focused_;  // where the tray's text goes
  std::vector<std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>>> watchers_;
};

}  // namespace dotaru
