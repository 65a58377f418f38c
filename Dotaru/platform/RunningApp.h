#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dotaru {

// An application that came to the front.
struct RunningApp {
  std::optional<std::string> bundleID;  // desktop entry ID; absent when it cannot be told
  std::optional<std::string> name;      // localised name, when known
  std::int32_t pid = 0;
  bool isCurrent = false;  // this process (one of Dotaru's own windows)

  bool operator==(const RunningApp&) const = default;
};

}  // namespace dotaru
