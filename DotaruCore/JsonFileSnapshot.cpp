/*
 * Loads a JSON file once, in the constructor, and answers key lookups from the parsed copy in
 * memory. The values are replaced only after the text has proved to be an object, so after any
 * other outcome lookups find nothing until a setter adds a key.
 */
#include "DotaruCore/JsonFileSnapshot.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "DotaruCore/BoundedJson.h"
#include "DotaruCore/JsonFileValues.h"

namespace dotaru {

JsonFileSnapshot::JsonFileSnapshot(const std::filesystem::path& file) {
  // Cleared so that the code read after a failed open is not left over from an earlier call. Only
  // ENOENT counts as absent; a permission error, for example, gives failed.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int failure = errno;
    read_ = failure == ENOENT ? Read::absent : Read::failed;
    if (read_ == Read::failed) error_ = "cannot read " + file.string() + ": " + std::strerror(failure);
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    read_ = Read::failed;
    error_ = "cannot read " + file.string();
    return;
  }
  auto parsed = BoundedJson::parse(text.str(), &error_);
  if (!parsed || !parsed->is_object()) {
    read_ = Read::invalid;
    if (error_.empty()) error_ = file.string() + " holds no JSON object";
    return;
  }
  // The setters rely on this being an object: subscripting an array or a number with a string key
  // would throw.
  values_ = std::move(*parsed);
  read_ = Read::object;
}

std::optional<KeyValueStore::Value> JsonFileSnapshot::object(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return JsonFileValues::valueOf(*found);
}

std::optional<KeyValueStore::Data> JsonFileSnapshot::data(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return JsonFileValues::dataOf(*found);
}

void JsonFileSnapshot::setBool(std::string_view key, bool value) { values_[std::string(key)] = value; }

void JsonFileSnapshot::setData(std::string_view key, std::optional<Data> value) {
  if (value) values_[std::string(key)] = JsonFileValues::fromData(*value);
  else values_.erase(std::string(key));
}

}  // namespace dotaru
