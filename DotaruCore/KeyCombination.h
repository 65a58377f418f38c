#pragma once

#include <string>

namespace dotaru {

// A key with modifiers, as a global shortcut. The key is an X keysym name ("g", "F5").
struct KeyCombination {
  std::string key;
  bool control = false;
  bool alt = false;    // Option
  bool super = false;  // Command
  bool shift = false;

  bool operator==(const KeyCombination&) const = default;
};

}  // namespace dotaru
