#include "DotaruCore/KeyClassifier.h"

#include <algorithm>
#include <array>
#include <vector>

#include "DotaruCore/KeyCode.h"
#include "DotaruCore/Text.h"

namespace dotaru::KeyClassifier {
namespace {

constexpr std::array<std::uint16_t, 10> navigationKeys = {
    KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::Home,
    KeyCode::End,       KeyCode::PageUp,     KeyCode::PageDown,  KeyCode::Escape,  KeyCode::ForwardDelete};

bool isNavigation(std::uint16_t keyCode) {
  return std::find(navigationKeys.begin(), navigationKeys.end(), keyCode) != navigationKeys.end();
}

// Function keys arrive as private-use characters in this range.
bool isFunctionKeyCharacter(char32_t c) { return c >= 0xF700 && c <= 0xF8FF; }

bool isSingleCharacter(std::string_view s) {
  std::size_t i = 0;
  text::decodeScalar(s, i);
  if (i == s.size()) return true;  // one scalar: the common case, no segmentation needed
  std::vector<std::size_t> ends;
  text::characterEnds(s, ends);
  return ends.size() == 1;
}

// A character that is not text to type: a control code or a function key.
bool isCommandCharacter(std::string_view character) {
  for (std::size_t i = 0; i < character.size();) {
    const char32_t c = text::decodeScalar(character, i);
    if (text::isControl(c) || isFunctionKeyCharacter(c)) return true;
  }
  return false;
}

}  // namespace

std::optional<KeyInput> classify(std::uint16_t keyCode, bool command, bool control, bool option,
                                 std::string_view characters) {
  if (command || control) return KeyInput::reset();
  if (keyCode == KeyCode::Delete) return option ? KeyInput::reset() : KeyInput::backspace();
  if (keyCode == KeyCode::Return || keyCode == KeyCode::KeypadEnter) return KeyInput::text("\r");
  if (keyCode == KeyCode::Tab || isNavigation(keyCode)) return KeyInput::reset();
  if (characters.empty()) return std::nullopt;
  // Text we cannot read is no word the engine should keep building.
  if (!text::isValidUtf8(characters)) return KeyInput::reset();
  if (!isSingleCharacter(characters) || isCommandCharacter(characters)) return KeyInput::reset();
  return KeyInput::text(std::string(characters));
}

}  // namespace dotaru::KeyClassifier
