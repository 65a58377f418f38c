#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "DotaruCore/KeyValueStore.h"

namespace dotaru {

// The settings file (JsonFileStore's format) read once, for a process that only reads it: it
// never writes, creates, renames or moves aside anything, whatever the file holds; its writer
// owns it. Writes through the store interface change this copy only.
class JsonFileSnapshot : public KeyValueStore {
 public:
  enum class Read { object, absent, invalid, failed };

  explicit JsonFileSnapshot(const std::filesystem::path& file);

  // How reading went: the values are empty unless the file held a JSON object.
  Read read() const { return read_; }
  const std::string& error() const { return error_; }

  std::optional<Value> object(std::string_view key) const override;
  std::optional<Data> data(std::string_view key) const override;
  void setBool(std::string_view key, bool value) override;
  void setData(std::string_view key, std::optional<Data> value) override;

 private:
  nlohmann::json values_ = nlohmann::json::object();
  Read read_ = Read::absent;
  std::string error_;
};

}  // namespace dotaru
