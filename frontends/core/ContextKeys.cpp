#include "frontends/core/ContextKeys.h"

namespace dotaru {
namespace {

ContextKeys::Outcome consumed() {
  ContextKeys::Outcome outcome;
  outcome.steps.passKey = false;
  return outcome;
}

}  // namespace

// Where no program can grab keys, the user's shortcuts reach the tray from here, with correction
// on or off (the switch must turn it back on).
std::optional<ContextKeys::Outcome> ContextKeys::shortcut(const Key& key, const Client& client,
                                                         const SettingsSnapshot& settings) {
  if (key.release) {
    if (!shortcutHeld_ || key.keycode != shortcutKeycode_) return std::nullopt;
    shortcutHeld_ = false;
    return consumed();
  }
  // Only a field this input method serves: elsewhere the tap or the desktop sees the keys.
  if (!client.surroundingText) return std::nullopt;
  const auto name = settings.shortcuts.match(key.shortcut);
  if (!name) return std::nullopt;
  if (shortcutHeld_ && key.keycode == shortcutKeycode_) return consumed();  // held down: one press
  shortcutHeld_ = true;
  shortcutKeycode_ = key.keycode;
  session_.reset();  // the action may change the text
  Outcome outcome = consumed();
  outcome.shortcut = *name;
  return outcome;
}

ContextKeys::Outcome ContextKeys::key(const Key& key, const Client& client, const SettingsSnapshot& settings,
                                      bool correcting) {
  if (auto taken = shortcut(key, client, settings)) return *taken;
  if (key.release) return {};
  // Forwarded Backspaces are reordered against commits in clients without surrounding text, so
  // those are not corrected here (on X11 the tap corrects them as any other window).
  correcting = correcting && client.surroundingText && !client.secret;
  auto reply = session_.key(key.press, settings, correcting, client.surroundingText, client.passedKeysOvertake);
  return {std::move(reply.steps), std::move(reply.undoneWord), std::nullopt, reply.forwardKey};
}

void ContextKeys::focusChanged() {
  session_.reset();
  shortcutHeld_ = false;
}

}  // namespace dotaru
