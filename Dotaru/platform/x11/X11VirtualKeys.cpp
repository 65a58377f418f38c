/*
 * Translates between X keysyms and the program's key codes, both ways through one table. The way
 * back is not a full inverse: several keysyms share a code, and unlisted ones become Character.
 */
#include "Dotaru/platform/x11/X11VirtualKeys.h"

#include <array>
#include <utility>

#include "DotaruCore/KeyCode.h"

#include <X11/keysym.h>

namespace dotaru {
namespace {

// Order matters for toKeysym(), which takes the first match: Tab gives XK_Tab, not
// XK_ISO_Left_Tab, and ForwardDelete gives XK_Delete, not XK_KP_Delete.
constexpr std::array<std::pair<std::uint32_t, std::uint16_t>, 16> kSpecialKeys{{
    {XK_BackSpace, KeyCode::Delete},    {XK_Return, KeyCode::Return},
    {XK_KP_Enter, KeyCode::KeypadEnter}, {XK_Tab, KeyCode::Tab},
    {XK_ISO_Left_Tab, KeyCode::Tab},    {XK_Escape, KeyCode::Escape},
    {XK_Left, KeyCode::LeftArrow},      {XK_Right, KeyCode::RightArrow},
    {XK_Down, KeyCode::DownArrow},      {XK_Up, KeyCode::UpArrow},
    {XK_Home, KeyCode::Home},           {XK_End, KeyCode::End},
    {XK_Page_Up, KeyCode::PageUp},      {XK_Page_Down, KeyCode::PageDown},
    {XK_Delete, KeyCode::ForwardDelete}, {XK_KP_Delete, KeyCode::ForwardDelete},
}};

}  // namespace

std::uint16_t X11VirtualKeys::fromKeysym(std::uint32_t keysym) {
  for (auto [sym, code] : kSpecialKeys)
    if (sym == keysym) return code;
  if (keysym == XK_c || keysym == XK_C) return KeyCode::ANSI_C;
  return KeyCode::Character;
}

std::uint32_t X11VirtualKeys::toKeysym(std::uint16_t keyCode) {
  // Character stands for many keysyms, so none can be given back; 0 means no keysym.
  if (keyCode == KeyCode::Character || keyCode == KeyCode::ANSI_C) return 0;
  for (auto [sym, code] : kSpecialKeys)
    if (code == keyCode) return sym;
  return 0;
}

}  // namespace dotaru
