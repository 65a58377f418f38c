/*
 * Rings the X server's bell at its base volume; without a display, nothing happens.
 */
#include "Dotaru/platform/x11/X11Beeper.h"

#include "Dotaru/platform/x11/X11Connection.h"

#include <X11/Xlib.h>

namespace dotaru {

void X11Beeper::beep() {
  auto* display = connection_.display();
  if (!display) return;
  XBell(display, 0);
  XFlush(display);
}

}  // namespace dotaru
