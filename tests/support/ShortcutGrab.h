#pragma once

#include <X11/Xlib.h>

namespace dotaru::test {

// Whether another client holds Ctrl+Alt+Super+key: Dotaru holds its shortcuts once launching
// has finished, so the end-to-end suites wait for this before typing.
inline bool grabbedByAnother(Display* display, KeySym key) {
  static bool refused;
  refused = false;
  auto previous = XSetErrorHandler([](Display*, XErrorEvent* error) {
    refused = refused || error->error_code == BadAccess;
    return 0;
  });
  KeyCode code = XKeysymToKeycode(display, key);
  unsigned modifiers = ControlMask | Mod1Mask | Mod4Mask;
  XGrabKey(display, code, modifiers, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  if (!refused) XUngrabKey(display, code, modifiers, DefaultRootWindow(display));
  XSync(display, False);
  XSetErrorHandler(previous);
  return refused;
}

}  // namespace dotaru::test
