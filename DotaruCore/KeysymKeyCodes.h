#pragma once

#include <cstdint>

namespace dotaru {

// Keysyms (the X11 and XKB key symbols, which IBus speaks too) and the virtual key codes of the
// keyboard hook. Plain numbers: no window system headers needed.
struct KeysymKeyCodes {
  static std::uint16_t fromKeysym(std::uint32_t keysym);
  // The keysym of a virtual key code that types no text (Return, Tab, arrows…), or 0.
  static std::uint32_t toKeysym(std::uint16_t keyCode);
};

}  // namespace dotaru
