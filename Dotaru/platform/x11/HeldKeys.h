#pragma once

#include <bitset>
#include <cstdint>

namespace dotaru {

// The keys the user holds down, as RECORD last reported them, and the modifier state of the last
// key. The injector must not press a key the user still holds (the server takes the press as a
// repeat and the release ends the user's press), and must lift held modifiers around its keys.
class HeldKeys {
 public:
  void note(std::uint8_t keycode, bool down, std::uint16_t state) {
    keys_[keycode] = down;
    state_ = state;
  }
  bool isDown(std::uint8_t keycode) const { return keys_[keycode]; }
  std::uint16_t state() const { return state_; }

 private:
  std::bitset<256> keys_;
  std::uint16_t state_ = 0;
};

}  // namespace dotaru
