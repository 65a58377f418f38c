#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DotaruCore/KeyValueStore.h"

namespace dotaru {

// A store in memory that remembers which keys were written, for tests.
class MemoryStore : public KeyValueStore {
 public:
  std::optional<Value> object(std::string_view key) const override;
  std::optional<Data> data(std::string_view key) const override;
  void setBool(std::string_view key, bool value) override;
  void setData(std::string_view key, std::optional<Data> value) override;

  // Places a value (or removes it) without counting a write: what an earlier run left behind.
  void put(std::string_view key, std::optional<Value> value);

  // Every key written or removed through the store's interface, in order.
  const std::vector<std::string>& writes() const { return writes_; }
  void clearWrites() { writes_.clear(); }

 private:
  std::map<std::string, Value, std::less<>> values_;
  std::vector<std::string> writes_;
};

}  // namespace dotaru
