#pragma once

#include <string>

namespace dotaru {

// One classified key for the typing engine.
struct KeyInput {
  enum class Kind { text, backspace, reset };

  Kind kind = Kind::reset;
  std::string character;  // the one Character of a text input (Return arrives as "\r")

  static KeyInput text(std::string character) { return {Kind::text, std::move(character)}; }
  static KeyInput backspace() { return {Kind::backspace, {}}; }
  static KeyInput reset() { return {Kind::reset, {}}; }

  bool operator==(const KeyInput&) const = default;
};

}  // namespace dotaru
