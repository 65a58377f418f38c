/*
 * Holds a combination and a list of handlers for each shortcut name, and fires the handlers on a
 * press while that name has a combination.
 */
#include "tests/fake/FakeShortcuts.h"

namespace dotaru::fake {

void FakeShortcuts::define(const std::string& name, const std::optional<KeyCombination>& defaultCombination) {
  // Keeps an existing entry, even a cleared one, so defining a name again does not bring its
  // default back.
  combinations_.try_emplace(name, defaultCombination);
}

void FakeShortcuts::onEvent(const std::string& name, Handler handler) {
  handlers_[name].push_back(std::move(handler));
}

std::optional<KeyCombination> FakeShortcuts::combination(const std::string& name) const {
  const auto found = combinations_.find(name);
  // An unknown name and a cleared one look the same here.
  return found == combinations_.end() ? std::nullopt : found->second;
}

void FakeShortcuts::setCombination(const std::string& name, const std::optional<KeyCombination>& combination) {
  combinations_[name] = combination;
}

std::string FakeShortcuts::displayText(const KeyCombination& c) const {
  std::string text;
  if (c.control) text += "Ctrl+";
  if (c.alt) text += "Alt+";
  if (c.super) text += "Super+";
  if (c.shift) text += "Shift+";
  return text + c.key;
}

void FakeShortcuts::press(const std::string& name) {
  if (!combination(name)) return;  // cleared: nothing fires
  // Copied once, so key-up reaches the same handlers even if key-down clears the combination.
  const auto handlers = handlers_[name];
  for (const auto& handler : handlers) handler(Phase::keyDown);
  for (const auto& handler : handlers) handler(Phase::keyUp);
}

}  // namespace dotaru::fake
