#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "DotaruCore/KeyValueStore.h"

namespace dotaru {

// The store the application uses: every key in one JSON file, by default
// $XDG_CONFIG_HOME/dotaru/settings.json.
//
// The file is a JSON object with one member per key:
//   a Boolean is true or false;
//   data is an object {"data": "<the bytes in base64, standard alphabet, padded>"};
//   anything else found there (texts, numbers, other objects) is kept as it is and read as Other.
//
// A write locks "<file>.lock" (flock), reads the file again, changes its one key, writes the
// whole to a temporary file in the same folder, flushes it, renames it over the file and flushes
// the folder. So a crash leaves the old file or the new one, and processes writing at the same
// time keep each other's keys. The file is made 0600 and folders created for it 0700: the
// dictionary is private.
//
// A file that cannot be read as a JSON object is never overwritten: it is renamed
// "<file>.unreadable-<UTC time>" (for example settings.json.unreadable-20261216T064512Z) and the
// store starts empty.
class JsonFileStore : public KeyValueStore {
 public:
  JsonFileStore();
  explicit JsonFileStore(std::filesystem::path file);

  // $XDG_CONFIG_HOME/dotaru/settings.json, or ~/.config/dotaru/settings.json when that variable
  // is unset, empty or relative.
  static std::filesystem::path defaultPath();

  const std::filesystem::path& path() const { return file_; }
  // What went wrong with the last write, or empty. A failed write is still seen by reads.
  const std::string& lastError() const { return lastError_; }

  // Answered from what was read at construction or at the last write.
  std::optional<Value> object(std::string_view key) const override;
  std::optional<Data> data(std::string_view key) const override;
  void setBool(std::string_view key, bool value) override;
  void setData(std::string_view key, std::optional<Data> value) override;

 private:
  void write(std::string_view key, const std::optional<nlohmann::json>& value);
  std::string persist(std::string_view key, const std::optional<nlohmann::json>& value);

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  std::string lastError_;
};

}  // namespace dotaru
