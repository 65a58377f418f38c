#include "python/StrLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dotaru::python {
namespace {

// The code point starting at at, which moves past it; the text is valid UTF-8.
char32_t next(std::string_view s, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return at += 1, lead;
  if (lead < 0xE0) return at += 2, ((lead & 0x1Fu) << 6) | (byte(at - 1) & 0x3Fu);
  if (lead < 0xF0) return at += 3, ((lead & 0x0Fu) << 12) | ((byte(at - 2) & 0x3Fu) << 6) | (byte(at - 1) & 0x3Fu);
  at += 4;
  return ((lead & 0x07u) << 18) | ((byte(at - 3) & 0x3Fu) << 12) | ((byte(at - 2) & 0x3Fu) << 6) |
         (byte(at - 1) & 0x3Fu);
}

template <typename Unit>
void put(char*& out, char32_t c) {
  const auto unit = static_cast<Unit>(c);
  std::memcpy(out, &unit, sizeof(Unit));
  out += sizeof(Unit);
}

// Mostly ASCII, the results of the engine: eight ASCII bytes are widened at a time.
template <typename Unit>
void write(std::string_view s, char* out) {
  std::size_t at = 0;
  while (at < s.size()) {
    std::uint64_t word;
    if (at + 8 <= s.size() && (std::memcpy(&word, s.data() + at, 8), (word & 0x8080808080808080ull) == 0)) {
      for (int k = 0; k < 8; ++k) put<Unit>(out, static_cast<unsigned char>(s[at + k]));
      at += 8;
    } else {
      put<Unit>(out, next(s, at));
    }
  }
}

}  // namespace

StrLayout appendStrLayout(std::string_view utf8, std::string& bytes) {
  StrLayout layout;
  layout.offset = bytes.size();
  // Continuation bytes are not code points; the largest lead byte tells the widest one's range:
  // below 0xC4 (U+0100) one byte, below 0xF0 (U+10000) two.
  unsigned char lead = 0;
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    layout.length += (b & 0xC0) != 0x80;
    lead = std::max(lead, b);
  }
  layout.maxChar = lead < 0x80 ? lead : lead < 0xC4 ? 0xFF : lead < 0xF0 ? 0xFFFF : 0x10FFFF;
  if (lead < 0x80) {
    bytes.append(utf8);
    return layout;
  }
  bytes.resize(layout.offset + layout.length * layout.width());
  char* out = bytes.data() + layout.offset;
  switch (layout.width()) {
    case 1: write<std::uint8_t>(utf8, out); break;
    case 2: write<std::uint16_t>(utf8, out); break;
    default: write<std::uint32_t>(utf8, out); break;
  }
  return layout;
}

}  // namespace dotaru::python
