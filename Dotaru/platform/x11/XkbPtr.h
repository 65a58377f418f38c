#pragma once

#include <memory>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace dotaru {

// Gives an xkbcommon object back with its own unref function (and the xcb connection that
// xkbcommon reads the server's keymap through, with xcb_disconnect).
struct XkbUnref {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
  void operator()(xkb_state* state) const { xkb_state_unref(state); }
  void operator()(xkb_compose_table* table) const { xkb_compose_table_unref(table); }
  void operator()(xkb_compose_state* state) const { xkb_compose_state_unref(state); }
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

template <typename T>
using XkbPtr = std::unique_ptr<T, XkbUnref>;

}  // namespace dotaru
