#include "DotaruCore/TextBeforeCaret.h"

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int TextBeforeCaret::codePointsIn(std::string_view text) {
  int count = 0;
  for (const char c : text) count += !continues(c);
  return count;
}

std::size_t TextBeforeCaret::codePointStart(std::string_view text, int index) {
  std::size_t at = 0;
  for (int seen = 0; at < text.size(); ++at) {
    if (continues(text[at])) continue;
    if (seen++ == index) return at;
  }
  return text.size();
}

int TextBeforeCaret::codePoints() const { return codePointsIn(text_); }

void TextBeforeCaret::type(std::string_view text) {
  text_ += text;
  trim();
}

void TextBeforeCaret::trim() {
  const int count = codePoints();
  if (count > static_cast<int>(kept_)) text_.erase(0, codePointStart(text_, count - static_cast<int>(kept_)));
  // A character cut through its middle is no character the client has: drop what is left of it.
  while (!text_.empty() && continues(text_.front())) text_.erase(0, 1);
}

bool TextBeforeCaret::eraseCodePoints(int count) {
  const int known = codePoints();
  if (count > known) {
    text_.clear();
    return false;
  }
  text_.resize(codePointStart(text_, known - count));
  return true;
}

bool TextBeforeCaret::eraseCharacters(int count) {
  const auto codePoints = codePointsOfLastCharacters(count);
  if (!codePoints) {
    text_.clear();
    return false;
  }
  return eraseCodePoints(*codePoints);
}

std::optional<int> TextBeforeCaret::codePointsOfLastCharacters(int count) const {
  if (count <= 0) return 0;
  const auto characters = text::characters(text_);
  if (count > static_cast<int>(characters.size())) return std::nullopt;
  int codePoints = 0;
  for (auto it = characters.end() - count; it != characters.end(); ++it) codePoints += codePointsIn(*it);
  return codePoints;
}

std::string TextBeforeCaret::lastCharacters(int count) const {
  const auto characters = text::characters(text_);
  std::string last;
  const auto from = characters.size() - std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), characters.size());
  for (auto i = from; i < characters.size(); ++i) last += characters[i];
  return last;
}

}  // namespace dotaru
