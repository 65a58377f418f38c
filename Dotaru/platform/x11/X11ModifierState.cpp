#include "Dotaru/platform/x11/X11ModifierState.h"

#include "Dotaru/platform/x11/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace dotaru {

bool X11ModifierState::anyHeld() const {
  auto* display = connection_.display();
  if (!display) return false;
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return false;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  connection_.deliverQueued();
  // Keys held down, not Caps Lock or Num Lock that stay on.
  if (state.base_mods & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask | Mod5Mask)) return true;
  for (char byte : keys)
    if (byte) return true;
  return false;
}

}  // namespace dotaru
