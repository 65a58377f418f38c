#pragma once

namespace dotaru {

class InputMethodService;
class SettingsWatcher;
class TrayLink;

// What every engine instance of the process shares: the tray's word on correcting, the
// engine's own bus service and the settings.
struct EngineHost {
  TrayLink& tray;
  InputMethodService& service;
  SettingsWatcher& settings;
};

}  // namespace dotaru
