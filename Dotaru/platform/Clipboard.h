#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dotaru {

// The clipboard the copy shortcut writes to.
class Clipboard {
 public:
  // Every format of the contents with its bytes (MIME type or X target name -> data).
  using Contents = std::vector<std::pair<std::string, std::string>>;

  virtual ~Clipboard() = default;
  virtual Contents save() const = 0;
  // Grows whenever the contents change.
  virtual std::int64_t changeCount() const = 0;
  virtual std::optional<std::string> plainText() const = 0;
  // Puts saved contents back, every format.
  virtual void restore(const Contents& contents) = 0;
};

}  // namespace dotaru
