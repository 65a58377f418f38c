#include "DotaruCore/JsonFileSnapshot.h"

#include "DotaruCore/BoundedFile.h"
#include "DotaruCore/BoundedJson.h"
#include "DotaruCore/JsonFileValues.h"

namespace dotaru {

JsonFileSnapshot::JsonFileSnapshot(const std::filesystem::path& file) {
  std::string text;
  switch (BoundedFile::read(file, text, error_)) {
    case BoundedFile::Read::whole: break;
    case BoundedFile::Read::absent: read_ = Read::absent; return;
    case BoundedFile::Read::failed: read_ = Read::failed; return;
  }
  std::string reason;
  auto parsed = BoundedJson::parse(text, &reason);
  if (!parsed || !parsed->is_object()) {
    read_ = Read::invalid;
    error_ = file.string() + (parsed ? " holds no JSON object" : " is not valid JSON: " + reason);
    return;
  }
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
