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

  // One printable character, which a frontend may commit or type again in the key's place.
  // Return is not: the application may act on it (send a message, go to the next line).
  bool typesCharacter() const {
    if (kind != Kind::text || character.empty()) return false;
    const auto first = static_cast<unsigned char>(character[0]);
    return first >= 0x20 && first != 0x7f;
  }

  bool operator==(const KeyInput&) const = default;
};

}  // namespace dotaru
