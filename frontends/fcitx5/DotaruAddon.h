#pragma once

#include <memory>
#include <vector>

#include <fcitx-utils/dbus/bus.h>
#include <fcitx/addoninstance.h>
#include <fcitx/inputcontextproperty.h>
#include <fcitx/inputmethodengine.h>
#include <fcitx/instance.h>

#include "frontends/core/InputMethodCore.h"
#include "frontends/core/TrayProgram.h"
#include "frontends/fcitx5/ContextState.h"
#include "frontends/fcitx5/Fcitx5EngineBus.h"
#include "frontends/fcitx5/Fcitx5SettingsWatcher.h"

namespace dotaru {

// The input method "dotaru" inside Fcitx5: one typing session per input context, all on one
// core. Keys arrive before the application; the core decides and the addon carries the steps out
// in the context's client. The tray is heard and told over the session bus, as the IBus engine
// does, and the settings file is read, never written.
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

  fcitx::Instance& instance_;
  fcitx::dbus::Bus bus_;
  TrayProgram trayProgram_;
  Fcitx5EngineBus engineBus_;
  InputMethodCore core_;
  Fcitx5SettingsWatcher settings_;
  fcitx::FactoryFor<ContextState> states_;
  std::vector<std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>>> watchers_;
};

}  // namespace dotaru
