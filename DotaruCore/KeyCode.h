#pragma once

#include <cstdint>

namespace dotaru {

// The virtual key codes the engine and the keyboard hook speak: key positions of an ANSI
// keyboard. The X11 hook maps keysyms onto them.
namespace KeyCode {

inline constexpr std::uint16_t Character = 0;  // a synthetic key that carries its text, not a position
inline constexpr std::uint16_t ANSI_C = 8;     // the C of the copy shortcut

inline constexpr std::uint16_t Return = 36;
inline constexpr std::uint16_t Tab = 48;
inline constexpr std::uint16_t Delete = 51;  // Backspace
inline constexpr std::uint16_t Escape = 53;
inline constexpr std::uint16_t KeypadEnter = 76;

inline constexpr std::uint16_t Home = 115;
inline constexpr std::uint16_t PageUp = 116;
inline constexpr std::uint16_t ForwardDelete = 117;
inline constexpr std::uint16_t End = 119;
inline constexpr std::uint16_t PageDown = 121;
inline constexpr std::uint16_t LeftArrow = 123;
inline constexpr std::uint16_t RightArrow = 124;
inline constexpr std::uint16_t DownArrow = 125;
inline constexpr std::uint16_t UpArrow = 126;

}  // namespace KeyCode
}  // namespace dotaru
