/*
 * Checks the table between keysyms and key codes in both directions, including keysyms that share
 * a key code and key codes that have no keysym to give back.
 */
#include <gtest/gtest.h>

#include "DotaruCore/KeyCode.h"
#include "DotaruCore/KeysymKeyCodes.h"

#include <X11/keysym.h>

namespace dotaru {
namespace {

// The core's table holds keysyms as plain numbers: they must be the X11 headers' own.
struct Case {
  std::uint32_t keysym;
  std::uint16_t keyCode;
  bool roundTrips;  // the keysym typed for the key code
};

TEST(KeysymKeyCodesTest, MatchesTheX11Keysyms) {
  const Case cases[] = {
      {XK_BackSpace, KeyCode::Delete, true},        {XK_Return, KeyCode::Return, true},
      {XK_KP_Enter, KeyCode::KeypadEnter, true},      {XK_Tab, KeyCode::Tab, true},
      {XK_ISO_Left_Tab, KeyCode::Tab, false},         {XK_Escape, KeyCode::Escape, true},
      {XK_Left, KeyCode::LeftArrow, true},            {XK_Right, KeyCode::RightArrow, true},
      {XK_Down, KeyCode::DownArrow, true},            {XK_Up, KeyCode::UpArrow, true},
      {XK_Home, KeyCode::Home, true},                 {XK_End, KeyCode::End, true},
      {XK_Page_Up, KeyCode::PageUp, true},            {XK_Page_Down, KeyCode::PageDown, true},
      {XK_Delete, KeyCode::ForwardDelete, true},      {XK_KP_Delete, KeyCode::ForwardDelete, false},
      {XK_c, KeyCode::ANSI_C, false},                 {XK_C, KeyCode::ANSI_C, false},
      {XK_a, KeyCode::Character, false},              {XK_scaron, KeyCode::Character, false},
  };
  // Several keysyms may lead to one key code, but a key code gives back one keysym: XK_Tab and
  // XK_ISO_Left_Tab both become KeyCode::Tab, which returns XK_Tab. The rows marked false are
  // therefore checked in one direction only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(KeysymKeyCodes::fromKeysym(c.keysym), c.keyCode);
    if (c.roundTrips) EXPECT_EQ(KeysymKeyCodes::toKeysym(c.keyCode), c.keysym);
  }
  // Character covers many letters and ANSI_C both cases of c, so neither names one keysym; the
  // answer is 0, which X11 calls NoSymbol.
  EXPECT_EQ(KeysymKeyCodes::toKeysym(KeyCode::Character), 0u);
  EXPECT_EQ(KeysymKeyCodes::toKeysym(KeyCode::ANSI_C), 0u);
}

}  // namespace
}  // namespace dotaru
