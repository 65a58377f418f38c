#pragma once

#include <optional>
#include <string>

#include "frontends/core/InputSession.h"
#include "frontends/core/KeyPress.h"
#include "frontends/core/SettingsSnapshot.h"
#include "frontends/core/ShortcutPress.h"

namespace dotaru {

// What one input context does with its keys, whichever framework delivers them: the user's
// shortcuts go to the tray (their repeats and release kept from the field), every other key to
// the typing session.
class ContextKeys {
 public:
  struct Key {
    KeyPress press;
    ShortcutPress shortcut;
    unsigned keycode = 0;  // tells a held shortcut's release and repeats from other keys
    bool release = false;
  };
  // What the framework knows of the client that has the context.
  struct Client {
    bool surroundingText = false;  // it tells its text around the caret and deletes in it
    bool secret = false;           // a password or PIN field
    // It applies a key let through before text sent for earlier keys (InputSession::key).
    bool passedKeysOvertake = false;
  };
  struct Outcome {
    InputMethodSteps steps;                 // steps.passKey false: the key is consumed
    std::optional<std::string> undoneWord;  // for the tray's recently undone corrections
    std::optional<std::string> shortcut;    // the shortcut pressed, for the tray
    bool forwardKey = false;                // the key consumed and handed back after the steps
    bool operator==(const Outcome&) const = default;
  };

  // correcting: the tray's word that correction acts on the application in front.
  Outcome key(const Key& key, const Client& client, const SettingsSnapshot& settings, bool correcting);
  // The focus came or went: the caret may be anywhere, and no shortcut is held here.
  void focusChanged();
  InputSession& session() { return session_; }

 private:
  std::optional<Outcome> shortcut(const Key& key, const Client& client, const SettingsSnapshot& settings);

  InputSession session_;
  bool shortcutHeld_ = false;
  unsigned shortcutKeycode_ = 0;
};

}  // namespace dotaru
