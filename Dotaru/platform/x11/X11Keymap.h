#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QTimer>

#include "Dotaru/platform/x11/XkbPtr.h"

namespace dotaru {

class X11Connection;

// The keyboard's keymap, the one place that watches it change. Changes come in bursts (a layout
// switch, one per key another program rebinds): the keymap is read again once per burst, before
// the next use or when the event loop is idle, whichever comes first, and then the subscribers
// are told. xkbcommon is set up on first use, through a connection of its own.
class X11Keymap {
 public:
  explicit X11Keymap(X11Connection& connection);
  ~X11Keymap();
  X11Keymap(const X11Keymap&) = delete;
  X11Keymap& operator=(const X11Keymap&) = delete;

  // Called after the keymap was reloaded, once per burst of changes.
  void onChange(std::function<void()> handler);
  // Reads the keymap again now if it changed, telling the subscribers; for what must not run
  // on the keymap of before the burst.
  void refresh();

  // Null when xkbcommon cannot read the server's keymap.
  xkb_context* context();
  // The current keymap's state with the modifiers and group of a core event's state field;
  // null when no keymap could be read.
  xkb_state* state(std::uint16_t coreState);

 private:
  void changed();
  void open();
  void read();

  X11Connection& connection_;
  std::vector<std::function<void()>> handlers_;
  QTimer idle_;
  bool stale_ = false;
  bool opened_ = false;
  XkbPtr<xcb_connection_t> xcb_;
  std::int32_t deviceId_ = -1;
  XkbPtr<xkb_context> context_;
  XkbPtr<xkb_keymap> keymap_;
  XkbPtr<xkb_state> state_;
};

}  // namespace dotaru
