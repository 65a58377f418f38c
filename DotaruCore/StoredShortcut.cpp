/*
 * Stores a shortcut as JSON and keeps three cases apart: a combination, a shortcut that was
 * cleared, and no usable entry. decode reports the last with an empty outer optional and a cleared
 * one with an empty inner optional. read therefore falls back to the default only when nothing
 * usable is stored, and a cleared shortcut stays cleared.
 */
#include "DotaruCore/StoredShortcut.h"

#include <nlohmann/json.hpp>

#include "DotaruCore/KeyValueStore.h"

namespace dotaru::StoredShortcut {

using json = nlohmann::json;

std::string storeKey(const std::string& name) { return "dotaru.shortcut." + name; }

std::string encode(const std::optional<KeyCombination>& combination) {
  if (!combination) return json{{"cleared", true}}.dump();
  return json{{"key", combination->key}, {"control", combination->control}, {"alt", combination->alt},
              {"super", combination->super}, {"shift", combination->shift}}
      .dump();
}

std::optional<std::optional<KeyCombination>> decode(const std::optional<std::string>& data) {
  if (!data) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so ends at the next test.
  auto value = json::parse(*data, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  if (value.value("cleared", false)) return std::optional<KeyCombination>{};
  if (!value.contains("key") || !value["key"].is_string()) return std::nullopt;
  KeyCombination combination{value["key"].get<std::string>(), value.value("control", false),
                             value.value("alt", false), value.value("super", false),
                             value.value("shift", false)};
  return std::optional<KeyCombination>{combination};
}

std::optional<KeyCombination> read(const KeyValueStore& store, const std::string& name,
                                   const std::optional<KeyCombination>& defaultCombination) {
  return decode(store.data(storeKey(name))).value_or(defaultCombination);
}

}  // namespace dotaru::StoredShortcut
