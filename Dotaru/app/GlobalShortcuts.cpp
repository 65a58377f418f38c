#include "Dotaru/app/GlobalShortcuts.h"

#include <cctype>

#include "DotaruCore/KeyValueStore.h"
#include "DotaruCore/StoredShortcut.h"

namespace dotaru {
GlobalShortcuts::GlobalShortcuts(KeyGrabber& grabber, KeyValueStore& store) : grabber_(grabber), store_(store) {
  grabber_.onEvent([this, alive = alive_.watch()](const KeyCombination& combination, Phase phase) {
    if (!alive.expired()) dispatch(combination, phase);
  });
}

GlobalShortcuts::~GlobalShortcuts() {
  for (auto& [name, shortcut] : shortcuts_) {
    auto combination = std::move(shortcut.combination);
    shortcut.combination.reset();
    giveBack(combination);
  }
}

void GlobalShortcuts::define(const std::string& name, const std::optional<KeyCombination>& defaultCombination) {
  auto& shortcut = shortcuts_[name];
  auto previous = std::move(shortcut.combination);
  shortcut.combination = StoredShortcut::read(store_, name, defaultCombination);
  giveBack(previous);
  take(shortcut.combination);
}

void GlobalShortcuts::onEvent(const std::string& name, Handler handler) {
  shortcuts_[name].handlers.push_back(std::move(handler));
}

std::optional<KeyCombination> GlobalShortcuts::combination(const std::string& name) const {
  auto it = shortcuts_.find(name);
  return it == shortcuts_.end() ? std::nullopt : it->second.combination;
}

void GlobalShortcuts::setCombination(const std::string& name, const std::optional<KeyCombination>& combination) {
  auto& shortcut = shortcuts_[name];
  auto previous = std::move(shortcut.combination);
  shortcut.combination = combination;
  shortcut.down = false;
  store_.setData(StoredShortcut::storeKey(name), StoredShortcut::encode(combination));
  giveBack(previous);
  take(shortcut.combination);
}

bool GlobalShortcuts::isUnavailable(const std::string& name) const {
  auto combination = this->combination(name);
  return combination && !grabber_.isGrabbed(*combination);
}

std::string GlobalShortcuts::displayText(const KeyCombination& combination) {
  std::string text;
  if (combination.control) text += "Ctrl+";
  if (combination.shift) text += "Shift+";
  if (combination.alt) text += "Alt+";
  if (combination.super) text += "Super+";
  auto key = combination.key;
  if (!key.empty() && std::islower(static_cast<unsigned char>(key[0])))
    key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return text + key;
}

// Two names may share a combination: it is grabbed while any of them has it.
void GlobalShortcuts::take(const std::optional<KeyCombination>& combination) {
  if (combination && !grabber_.isGrabbed(*combination)) grabber_.grab(*combination);
}

void GlobalShortcuts::giveBack(const std::optional<KeyCombination>& combination) {
  if (combination && !isUsed(*combination)) grabber_.release(*combination);
}

bool GlobalShortcuts::isUsed(const KeyCombination& combination) const {
  for (const auto& [name, shortcut] : shortcuts_)
    if (shortcut.combination == combination) return true;
  return false;
}

void GlobalShortcuts::press(const std::string& name) {
  auto it = shortcuts_.find(name);
  // While the grab holds the same press down, this is its echo.
  if (it == shortcuts_.end() || !it->second.combination || it->second.down) return;
  for (const Phase phase : {Phase::keyDown, Phase::keyUp}) run(name, phase);
}

void GlobalShortcuts::dispatch(const KeyCombination& combination, Phase phase) {
  std::vector<std::string> names;
  for (auto& [name, shortcut] : shortcuts_) {
    if (shortcut.combination != combination) continue;
    shortcut.down = phase == Phase::keyDown;
    names.push_back(name);
  }
  for (const auto& name : names) run(name, phase);
}

void GlobalShortcuts::run(const std::string& name, Phase phase) {
  auto it = shortcuts_.find(name);
  if (it == shortcuts_.end()) return;
  const auto handlers = it->second.handlers;  // a handler may record another combination
  for (const auto& handler : handlers) handler(phase);
}

}  // namespace dotaru
