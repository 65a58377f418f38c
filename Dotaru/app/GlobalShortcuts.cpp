#include "Dotaru/app/GlobalShortcuts.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "DotaruCore/KeyValueStore.h"

namespace dotaru {
namespace {

using json = nlohmann::json;

std::string encode(const std::optional<KeyCombination>& combination) {
  if (!combination) return json{{"cleared", true}}.dump();
  return json{{"key", combination->key}, {"control", combination->control}, {"alt", combination->alt},
              {"super", combination->super}, {"shift", combination->shift}}
      .dump();
}

// Nothing when the stored value is missing or unreadable (the default applies).
std::optional<std::optional<KeyCombination>> decode(const std::optional<std::string>& data) {
  if (!data) return std::nullopt;
  auto value = json::parse(*data, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  if (value.value("cleared", false)) return std::optional<KeyCombination>{};
  if (!value.contains("key") || !value["key"].is_string()) return std::nullopt;
  KeyCombination combination{value["key"].get<std::string>(), value.value("control", false),
                             value.value("alt", false), value.value("super", false),
                             value.value("shift", false)};
  return std::optional<KeyCombination>{combination};
}

}  // namespace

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
  shortcut.combination = decode(store_.data(storeKey(name))).value_or(defaultCombination);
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
  store_.setData(storeKey(name), encode(combination));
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

void GlobalShortcuts::dispatch(const KeyCombination& combination, Phase phase) {
  for (auto& [name, shortcut] : shortcuts_) {
    if (shortcut.combination != combination) continue;
    const auto handlers = shortcut.handlers;  // a handler may record another combination
    for (const auto& handler : handlers) handler(phase);
  }
}

}  // namespace dotaru
