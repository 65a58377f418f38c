#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace dotaru {

// A persistent store of named values, each a Boolean or bytes (data).
class KeyValueStore {
 public:
  using Data = std::string;  // any bytes
  // A value of any type: a Boolean, data, or something else this program did not write
  // (kept as its JSON text, so that a caller can tell it is not a Boolean).
  struct Other {
    std::string json;
    bool operator==(const Other&) const = default;
  };
  using Value = std::variant<bool, Data, Other>;

  virtual ~KeyValueStore() = default;

  // The value for a key of whatever type, or nothing when absent.
  virtual std::optional<Value> object(std::string_view key) const = 0;
  // The data for a key; nothing when absent or not data.
  virtual std::optional<Data> data(std::string_view key) const = 0;
  virtual void setBool(std::string_view key, bool value) = 0;
  // Writes data for a key, or removes the key when given nothing.
  virtual void setData(std::string_view key, std::optional<Data> value) = 0;
};

}  // namespace dotaru
