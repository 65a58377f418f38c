#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace dotaru::test {

// Keymap changes as any other client of the display sees them, on a connection of its own: each
// makes every client reload its keymap.
class KeymapChanges {
 public:
  KeymapChanges() : display_(XOpenDisplay(nullptr)) {
    XkbQueryExtension(display_, nullptr, &xkbEvent_, nullptr, nullptr, nullptr);
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    XSync(display_, False);
  }
  KeymapChanges(const KeymapChanges&) = delete;
  KeymapChanges& operator=(const KeymapChanges&) = delete;
  ~KeymapChanges() { XCloseDisplay(display_); }

  // Changes seen since this object was made.
  int count() {
    XSync(display_, False);
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      bool xkbMap = event.type == xkbEvent_ && reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbMapNotify;
      count_ += xkbMap || event.type == MappingNotify;
    }
    return count_;
  }

 private:
  Display* display_;
  int xkbEvent_ = 0;
  int count_ = 0;
};

}  // namespace dotaru::test
