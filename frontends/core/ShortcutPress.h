#pragma once

#include <cstdint>

namespace dotaru {

// A key press as the shortcuts see it: the keysym the user's layout gave and the modifiers held
// (Caps Lock, Num Lock and AltGr are not among them).
struct ShortcutPress {
  std::uint32_t keysym = 0;
  bool control = false;
  bool alt = false;
  bool super = false;
  bool shift = false;
  bool level3 = false;  // AltGr: a press with it types another character, it is no shortcut
};

}  // namespace dotaru
