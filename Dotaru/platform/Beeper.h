/*
 * Lets callers beep without knowing how the platform does it.
 */
#pragma once

namespace dotaru {

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void beep() = 0;
};

}  // namespace dotaru
