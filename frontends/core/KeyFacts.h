#pragma once

#include <cstdint>
#include <string>

#include "frontends/core/ContextKeys.h"

namespace dotaru {

// One key as an input-method framework reports it, in neutral terms: each framework only fills
// these from its own event.
struct KeyFacts {
  std::uint32_t keysym = 0;
  unsigned keycode = 0;
  std::string characters;  // the UTF-8 text the key types, or empty
  bool release = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool super = false;
  bool level3 = false;  // AltGr

  // The key as the typing session and the shortcuts see it: Super and Alt count as command,
  // AltGr as option.
  ContextKeys::Key key() const {
    ContextKeys::Key key;
    key.press = {keysym, alt || super, control, level3, characters};
    key.shortcut = {keysym, control, alt, super, shift, level3};
    key.keycode = keycode;
    key.release = release;
    return key;
  }
};

}  // namespace dotaru
