#pragma once

#include <vector>

#include "Dotaru/platform/KeyStroke.h"

namespace dotaru {

// Posts synthetic keys to the application with the keyboard focus. The strokes of one call
// reach it in order, before any key the user presses afterwards, without modifiers the user
// may be holding; the listener reports them back with ownEvent set.
class KeyInjector {
 public:
  virtual ~KeyInjector() = default;
  virtual void post(const std::vector<KeyStroke>& strokes) = 0;
};

}  // namespace dotaru
