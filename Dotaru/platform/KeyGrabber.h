#pragma once

#include <functional>

#include "DotaruCore/KeyCombination.h"

namespace dotaru {

// Takes key combinations for the whole desktop, so that they reach this program in any
// application. Only the grabbing: what the combinations mean, and which one a user chose, is
// the application's business.
class KeyGrabber {
 public:
  enum class Phase { keyDown, keyUp };
  using Handler = std::function<void(const KeyCombination&, Phase)>;

  virtual ~KeyGrabber() = default;

  // False when the desktop refuses it: another program holds it, or no key produces it here.
  virtual bool grab(const KeyCombination& combination) = 0;
  virtual void release(const KeyCombination& combination) = 0;
  // Whether the combination is held by this program now (a keymap change may cost a grab).
  virtual bool isGrabbed(const KeyCombination& combination) const = 0;
  // One key-down and one key-up per press of a grabbed combination, on the main thread.
  virtual void onEvent(Handler handler) = 0;
};

}  // namespace dotaru
