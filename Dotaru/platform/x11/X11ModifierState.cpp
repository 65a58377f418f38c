#include "Dotaru/platform/x11/X11ModifierState.h"

#include "Dotaru/platform/x11/X11Connection.h"

#include <X11/Xlib.h>

namespace dotaru {

bool X11ModifierState::anyHeld() const {
  auto* display = connection_.display();
  if (!display) return false;
  // Keys down right now, modifiers among them; a Caps Lock or Num Lock that stays on is no key down.
  char keys[32] = {};
  XQueryKeymap(display, keys);
  connection_.deliverQueued();
  for (char byte : keys)
    if (byte) return true;
  return false;
}

}  // namespace dotaru
