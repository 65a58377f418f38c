#pragma once

#include "Dotaru/platform/ModifierState.h"

namespace dotaru {

class X11Connection;

// The modifiers held right now, from the X server's keyboard state. Any other key held counts
// too: while the key of a global shortcut is down, the server sends every key, the ones we post
// included, to the shortcut's grab instead of the focused window.
class X11ModifierState : public ModifierState {
 public:
  explicit X11ModifierState(X11Connection& connection) : connection_(connection) {}
  bool anyHeld() const override;

 private:
  X11Connection& connection_;
};

}  // namespace dotaru
