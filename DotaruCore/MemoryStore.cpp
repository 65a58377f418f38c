/*
 * Keeps values in a map and logs the keys that setBool and setData touch. Both change the map
 * through put, which itself logs nothing.
 */
#include "DotaruCore/MemoryStore.h"

namespace dotaru {

std::optional<KeyValueStore::Value> MemoryStore::object(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::optional<KeyValueStore::Data> MemoryStore::data(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  // A Boolean or Other under the key reads as nothing here, while object still returns it.
  if (const Data* data = std::get_if<Data>(&found->second)) return *data;
  return std::nullopt;
}

void MemoryStore::setBool(std::string_view key, bool value) {
  put(key, value);
  writes_.emplace_back(key);
}

void MemoryStore::setData(std::string_view key, std::optional<Data> value) {
  if (value) put(key, std::move(*value));
  else put(key, std::nullopt);
  // Logged even when the value is unchanged or the removed key was absent.
  writes_.emplace_back(key);
}

void MemoryStore::put(std::string_view key, std::optional<Value> value) {
  if (!value) {
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
    return;
  }
  values_.insert_or_assign(std::string(key), std::move(*value));
}

}  // namespace dotaru
