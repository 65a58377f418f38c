#pragma once

#include <string>

namespace dotaru {

// What the X11 tap does with one key: Backspaces, then text typed, then perhaps a copy of the key;
// and whether the key as it arrived goes no further.
struct TapSteps {
  int backspaces = 0;
  std::string text;      // typed after the Backspaces, one stroke a character
  bool copyKey = false;  // a copy of the key follows the text
  bool dropKey = false;  // the key as it arrived is held back and dropped

  static TapSteps none() { return {}; }
  bool empty() const { return backspaces == 0 && text.empty() && !copyKey; }

  bool operator==(const TapSteps&) const = default;
};

}  // namespace dotaru
