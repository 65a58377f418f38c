#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "DotaruCore/Text.h"
#include "DotaruCore/TextBeforeCaret.h"

// A text field as an input-method client holds it: the text on each side of the caret, and what
// it does with a key applied as it comes (Backspace deletes a character; the input method's
// deletions count code points).
struct FakeField {
  static constexpr std::uint32_t backSpace = 0xff08, tab = 0xff09, returnKey = 0xff0d, home = 0xff50,
                                 left = 0xff51, right = 0xff53, end = 0xff57;

  std::string before, after;
  std::size_t untouchable = 0;  // bytes of `before` no deletion may reach (there at the last reset)

  // Deletes the last code points before the caret; false when there are not that many.
  bool eraseCodePoints(int count) {
    dotaru::TextBeforeCaret text(1 << 20);
    text.type(before);
    const bool known = text.eraseCodePoints(count);
    before = text.text();
    untouchable = std::min(untouchable, before.size());
    return known;
  }
  void eraseCharacters(int count) {
    dotaru::TextBeforeCaret text(1 << 20);
    text.type(before);
    text.eraseCharacters(count);
    before = text.text();
    untouchable = std::min(untouchable, before.size());
  }
  // Code points a deletion may take: those typed since the last reset.
  int deletable() const { return dotaru::TextBeforeCaret::codePointsIn(std::string_view(before).substr(untouchable)); }
  void protect() { untouchable = before.size(); }

  void press(std::uint32_t keysym, std::string_view characters) {
    switch (keysym) {
      case backSpace: eraseCharacters(1); return;
      case returnKey: before += "\n"; return;
      case tab: before += "\t"; return;
      case home: moveRight(lineStart(), before.size()); return;
      case end: moveLeft(after.find('\n') == std::string::npos ? after.size() : after.find('\n')); return;
      case left:
        if (!before.empty()) moveRight(before.size() - dotaru::text::characters(before).back().size(), before.size());
        return;
      case right:
        if (!after.empty()) moveLeft(dotaru::text::characters(after).front().size());
        return;
      default: before += characters;
    }
  }

  std::string text() const { return before + after; }
  std::size_t lineStart() const { return before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1; }

 private:
  void moveRight(std::size_t from, std::size_t to) {
    after.insert(0, before.substr(from, to - from));
    before.erase(from);
    untouchable = std::min(untouchable, before.size());
  }
  void moveLeft(std::size_t bytes) {
    before += after.substr(0, bytes);
    after.erase(0, bytes);
  }
};
