#pragma once

#include <string_view>

namespace dotaru {

// What an input-method client's name tells of it: GTK's IBus module names its toolkit and the
// program ("gtk3-im:firefox-esr").
namespace ClientName {

// Whether to ask the client for its text around the caret when it takes the focus. Asked, a GTK
// client reports its text as it changes, or finds it has none and withdraws the capability: its
// keys then pass untouched (Chromium, which ignores deletions; on X11 the tap corrects it). Gecko
// cannot tell its text either but applies deletions, and beside IBus the tap doubles its letters:
// nothing it shows tells it from Chromium, so only its program's name does, and it is not asked.
// Other clients (GNOME Shell, Qt) keep what they did unasked.
bool asksForText(std::string_view client);

}  // namespace ClientName
}  // namespace dotaru
