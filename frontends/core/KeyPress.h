#pragma once

#include <cstdint>
#include <string>

namespace dotaru {

// One key press as an input-method framework reports it.
struct KeyPress {
  std::uint32_t keysym = 0;
  bool command = false;  // Super or Alt held
  bool control = false;
  bool option = false;  // AltGr held
  std::string characters;  // the UTF-8 text the key types, or empty
};

}  // namespace dotaru
