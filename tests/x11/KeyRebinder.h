#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace dotaru::test {

// Another client that rebinds keys and types them, as xmodmap and xdotool's scratch keys do;
// gives the keys their keysyms back at the end.
class KeyRebinder {
 public:
  KeyRebinder() : display_(XOpenDisplay(nullptr)) {}
  ~KeyRebinder() {
    for (auto& [keycode, syms] : saved_)
      XChangeKeyboardMapping(display_, keycode, static_cast<int>(syms.size()), syms.data(), 1);
    XCloseDisplay(display_);
  }
  KeyRebinder(const KeyRebinder&) = delete;
  KeyRebinder& operator=(const KeyRebinder&) = delete;

  std::uint8_t keycodeOf(KeySym keysym) { return XKeysymToKeycode(display_, keysym); }
  void bind(std::uint8_t keycode, KeySym keysym) {
    if (!saved_.contains(keycode)) {
      int width = 0;
      KeySym* syms = XGetKeyboardMapping(display_, keycode, 1, &width);
      saved_[keycode].assign(syms, syms + width);
      XFree(syms);
    }
    XChangeKeyboardMapping(display_, keycode, 1, &keysym, 1);
  }
  void tap(std::uint8_t keycode) {
    XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
  }
  // What was asked has reached the server, and its notifications every client.
  void sync() { XSync(display_, False); }

 private:
  Display* display_;
  std::map<std::uint8_t, std::vector<KeySym>> saved_;
};

}  // namespace dotaru::test
