#pragma once

#include <cstdint>
#include <string>

namespace dotaru {

// One key-down or mouse-down seen by the keyboard listener.
struct KeyEvent {
  enum class Type { keyDown, mouseDown };

  Type type = Type::keyDown;
  std::uint16_t keyCode = 0;  // virtual key code (DotaruCore/KeyCode.h)
  bool command = false;       // Super or Alt held
  bool control = false;
  bool option = false;        // AltGr held
  std::string characters;     // UTF-8 text the key produced; empty for a dead key
  std::int32_t targetPid = 0; // process of the window that received the key; 0 when unknown
  bool ownEvent = false;      // one of the program's own synthetic events
  bool neverDelivered = false;  // an own key the server dropped: another program held it down
  bool toGrabbingClient = false;  // a client holding a keyboard grab took it (a launcher, a menu)

  bool operator==(const KeyEvent&) const = default;
};

}  // namespace dotaru
