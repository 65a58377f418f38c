#pragma once

#include <string>

namespace dotaru {

// What a later launch of Dotaru asks of the one already running.
struct InstanceRequest {
  enum class Kind { show, toggle };

  Kind kind = Kind::show;
  // With show: the section's name, or empty for the window as it was left.
  std::string section;

  bool operator==(const InstanceRequest&) const = default;
};

}  // namespace dotaru
