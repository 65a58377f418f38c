#pragma once

#include <string>

#include "Dotaru/platform/KeyEvent.h"

namespace dotaru {

// One synthetic key press and release, posted by the program and marked as its own.
struct KeyStroke {
  enum class Kind {
    backspace,  // delete one character backwards
    character,  // type `character` (one user-perceived character), whatever the layout
    key,        // a copy of `key`, the key the user pressed
  };

  Kind kind = Kind::character;
  std::string character;
  KeyEvent key;

  static KeyStroke backspace() { return {Kind::backspace, {}, {}}; }
  static KeyStroke typed(std::string character) { return {Kind::character, std::move(character), {}}; }
  static KeyStroke copyOf(KeyEvent key) { return {Kind::key, {}, std::move(key)}; }

  bool operator==(const KeyStroke&) const = default;
};

}  // namespace dotaru
