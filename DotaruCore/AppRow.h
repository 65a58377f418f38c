#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace dotaru {

// One row of the Apps list: an installed application, an enabled one, or both.
struct AppRow {
  std::string bundleID;
  std::string name;                 // the name to show
  std::optional<std::string> path;  // absent when the application is enabled but not found here
  bool isEnabled = false;

  // Rows are identified by desktop entry ID: a list shows one row per application.
  const std::string& id() const { return bundleID; }
  bool isInstalled() const { return path.has_value(); }

  bool operator==(const AppRow&) const = default;
};

}  // namespace dotaru

template <>
struct std::hash<dotaru::AppRow> {
  std::size_t operator()(const dotaru::AppRow& r) const noexcept {
    const auto mix = [](std::size_t seed, std::size_t v) {
      return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    };
    const std::hash<std::string> h;
    std::size_t seed = mix(h(r.bundleID), h(r.name));
    seed = mix(seed, std::hash<std::optional<std::string>>()(r.path));
    return mix(seed, r.isEnabled);
  }
};
