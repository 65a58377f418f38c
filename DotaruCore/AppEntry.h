#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace dotaru {

// One installed application.
struct AppEntry {
  std::string bundleID;  // the desktop entry ID, such as "org.gnome.Calculator"
  std::string name;      // the name to show
  std::string path;      // absolute path of the desktop entry file
  // What tells its windows apart. (= {}: the form {id, name, path} stays free of warnings.)
  std::string startupWMClass = {};  // the window class its windows declare, when the entry says so
  std::string executable = {};      // the file name of the program it runs
  // false: kept out of lists of applications (NoDisplay, a missing TryExec program, no name), while it
  // still names the application's windows.
  bool listed = true;

  bool operator==(const AppEntry&) const = default;
};

}  // namespace dotaru

template <>
struct std::hash<dotaru::AppEntry> {
  std::size_t operator()(const dotaru::AppEntry& e) const noexcept {
    const auto mix = [](std::size_t seed, std::size_t v) {
      return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    };
    const std::hash<std::string> h;
    return mix(mix(h(e.bundleID), h(e.name)), h(e.path));
  }
};
