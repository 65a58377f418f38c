#pragma once

namespace dotaru {

// The modifier keys the user holds right now, on any keyboard.
class ModifierState {
 public:
  virtual ~ModifierState() = default;
  // Shift, Control, Alt/Option or Super/Command held (a desktop may count other keys that would
  // keep posted keys from reaching the focused application).
  virtual bool anyHeld() const = 0;
};

}  // namespace dotaru
