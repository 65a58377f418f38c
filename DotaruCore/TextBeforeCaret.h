#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dotaru {

// The end of the text before the caret as the keys since the last reset left it: what they typed
// less what they deleted, its last few code points at most. Input methods delete in code points;
// the typing engine and most editors' Backspace count characters (grapheme clusters): both units
// are offered, and one converts to the other over the known text.
class TextBeforeCaret {
 public:
  explicit TextBeforeCaret(std::size_t keptCodePoints = 64) : kept_(keptCodePoints) {}

  void type(std::string_view text);
  // Deletes the last `count` code points or characters. Deleting more than is known leaves nothing
  // known and says so (false).
  bool eraseCodePoints(int count);
  bool eraseCharacters(int count);
  void clear() { text_.clear(); }

  // How many code points the last `count` characters take; nothing when fewer are known.
  std::optional<int> codePointsOfLastCharacters(int count) const;
  // The last `count` characters, or all that is known.
  std::string lastCharacters(int count) const;
  const std::string& text() const { return text_; }
  int codePoints() const;
  bool empty() const { return text_.empty(); }
  bool operator==(const TextBeforeCaret& other) const { return text_ == other.text_; }

  // Code points of UTF-8 text, and the byte where the code point numbered `index` starts (the end
  // for the count itself).
  static int codePointsIn(std::string_view text);
  static std::size_t codePointStart(std::string_view text, int index);

 private:
  void trim();

  std::size_t kept_;
  std::string text_;
};

}  // namespace dotaru
