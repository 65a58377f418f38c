/*
 * Translates between keysyms and virtual key codes through one table searched in both directions.
 * The table is small enough for a linear scan, and its order matters to the reverse direction.
 */
#include "DotaruCore/KeysymKeyCodes.h"

#include <array>
#include <utility>

#include "DotaruCore/KeyCode.h"

namespace dotaru {
namespace {

// The values of X11/keysymdef.h, named as there.
namespace Keysym {
inline constexpr std::uint32_t BackSpace = 0xff08, Tab = 0xff09, Return = 0xff0d, Escape = 0xff1b;
inline constexpr std::uint32_t Home = 0xff50, Left = 0xff51, Up = 0xff52, Right = 0xff53, Down = 0xff54;
inline constexpr std::uint32_t Page_Up = 0xff55, Page_Down = 0xff56, End = 0xff57;
inline constexpr std::uint32_t KP_Enter = 0xff8d, KP_Delete = 0xff9f, Delete = 0xffff;
inline constexpr std::uint32_t ISO_Left_Tab = 0xfe20;
inline constexpr std::uint32_t C = 0x43, c = 0x63;
}  // namespace Keysym

// Two codes appear twice, and toKeysym returns the first match. Tab must therefore stand before
// ISO_Left_Tab, and Delete before KP_Delete, or the reverse lookup would give the variant.
constexpr std::array<std::pair<std::uint32_t, std::uint16_t>, 16> kSpecialKeys{{
    {Keysym::BackSpace, KeyCode::Delete},     {Keysym::Return, KeyCode::Return},
    {Keysym::KP_Enter, KeyCode::KeypadEnter},   {Keysym::Tab, KeyCode::Tab},
    {Keysym::ISO_Left_Tab, KeyCode::Tab},       {Keysym::Escape, KeyCode::Escape},
    {Keysym::Left, KeyCode::LeftArrow},         {Keysym::Right, KeyCode::RightArrow},
    {Keysym::Down, KeyCode::DownArrow},         {Keysym::Up, KeyCode::UpArrow},
    {Keysym::Home, KeyCode::Home},              {Keysym::End, KeyCode::End},
    {Keysym::Page_Up, KeyCode::PageUp},         {Keysym::Page_Down, KeyCode::PageDown},
    {Keysym::Delete, KeyCode::ForwardDelete},   {Keysym::KP_Delete, KeyCode::ForwardDelete},
}};

}  // namespace

std::uint16_t KeysymKeyCodes::fromKeysym(std::uint32_t keysym) {
  for (auto [sym, code] : kSpecialKeys)
    if (sym == keysym) return code;
  // Both cases of the letter share one code, so Shift or Caps Lock makes no difference here.
  if (keysym == Keysym::c || keysym == Keysym::C) return KeyCode::ANSI_C;
  return KeyCode::Character;
}

std::uint32_t KeysymKeyCodes::toKeysym(std::uint16_t keyCode) {
  // These codes have no single keysym to return: Character covers every unlisted key, and ANSI_C
  // covers both c and C.
  if (keyCode == KeyCode::Character || keyCode == KeyCode::ANSI_C) return 0;
  for (auto [sym, code] : kSpecialKeys)
    if (code == keyCode) return sym;
  return 0;
}

}  // namespace dotaru
