#pragma once

#include <filesystem>
#include <string>

#include "frontends/core/ClientEdits.h"
#include "frontends/core/ContextKeys.h"
#include "frontends/core/EngineBus.h"
#include "frontends/core/FocusRouter.h"
#include "frontends/core/KeyFacts.h"
#include "frontends/core/SettingsReload.h"
#include "frontends/core/TrayLinkState.h"

namespace dotaru {

// Dotaru's input method in one process, whichever framework hosts it: the tray it follows, the
// settings it applies, which context has the focus, and what each key does. A framework adapter
// only translates its events into these calls and carries the steps out through ClientEdits.
class InputMethodCore {
 public:
  enum class CommitResult { committed, refused, noField };

  InputMethodCore(EngineBus& bus, TrayLinkState::Trusted trustedTray, std::filesystem::path settingsFile,
                  SettingsReload::Warn warn);

  // Decides the key, carries its steps out in the client and tells the tray what it should know.
  // True when the key is consumed (it must not reach the client).
  bool key(ContextKeys& context, const KeyFacts& key, const ContextKeys::Client& client, ClientEdits& edits);
  // A context gained or lost the focus, or said what it can do (served: it is a field the input
  // method corrects). commit puts text into its field.
  void setFocus(ContextKeys& context, bool focused, bool served, FocusRouter::Commit commit = {});
  // The context is going away.
  void forget(ContextKeys& context) { focus_.set(context, false); }
  bool hasFocus() const { return focus_.hasFocus(); }
  // Commit asked for on the bus: only the tray may type into the user's field.
  CommitResult commit(const std::string& sender, const std::string& text);

  TrayLinkState& tray() { return tray_; }
  SettingsReload& settings() { return settings_; }

 private:
  EngineBus& bus_;
  TrayLinkState tray_;
  SettingsReload settings_;
  FocusRouter focus_;
};

// The core's steps carried out by a framework: the deletion, the commit, then the key handed
// back where the core consumed it to keep it behind them.
void carryOut(const ContextKeys::Outcome& outcome, ClientEdits& edits);

}  // namespace dotaru
