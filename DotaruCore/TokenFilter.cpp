#include "DotaruCore/TokenFilter.h"

#include <optional>
#include <vector>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/Text.h"

namespace dotaru::TokenFilter {

std::string spellingKey(std::string_view word) { return Deasciifier::asciify(text::lowerTurkish(word)); }

std::string normalize(std::string_view word) { return text::lowerTurkish(word); }

namespace {

// Characters of paths, options, addresses and code, which words never hold.
constexpr bool isCodeCharacter(char c) {
  switch (c) {
    case '/': case '\\': case '.': case '=': case '_': case '~': case '$': case '@': case ':':
      return true;
    default:
      return false;
  }
}

// Words of ASCII (without CR, which joins a following LF) and of letters U+00C0 to U+017F
// (Latin-1 and Latin Extended-A, all of Turkish): every scalar is a character of its own, and
// only ASCII digits are numeric, so the checks need no Unicode tables. Anything else, including
// a combining mark that would join the letter before it, goes the general way (nothing).
std::optional<bool> looksLikeSimpleWord(std::string_view word) {
  std::size_t characters = 0;
  bool refused = false;     // a code character, a digit or an empty piece between hyphens
  bool pieceEmpty = true;   // the piece since the last hyphen-minus has no character yet
  for (std::size_t i = 0; i < word.size(); ++i, ++characters) {
    const auto b = static_cast<unsigned char>(word[i]);
    if (b >= 0x80) {
      if (b < 0xC3 || b > 0xC5 || i + 1 == word.size()) return std::nullopt;
      if ((static_cast<unsigned char>(word[++i]) & 0xC0) != 0x80) return std::nullopt;
      pieceEmpty = false;
    } else if (b == '\r') {
      return std::nullopt;
    } else if (b == '-') {
      refused |= pieceEmpty;
      pieceEmpty = true;
    } else {
      refused |= isCodeCharacter(static_cast<char>(b)) || (b >= '0' && b <= '9');
      pieceEmpty = false;
    }
  }
  // Decided only once the whole word is known to be simple: a mark further on could join a
  // hyphen or a dot into a character of two scalars, which the checks then pass.
  return characters >= 2 && !refused && !pieceEmpty;
}

}  // namespace

bool looksLikeWordByCharacters(std::string_view input) {
  const std::string word = text::sanitizeUtf8(input);
  std::vector<std::size_t> ends;
  text::characterEnds(word, ends);
  if (ends.size() < 2) return false;
  std::size_t begin = 0;
  bool pieceEmpty = true;  // the piece since the last hyphen-minus has no character yet
  for (std::size_t end : ends) {
    std::size_t i = begin;
    const char32_t first = text::decodeScalar(word, i);
    const bool single = end - begin == 1;
    if (single && isCodeCharacter(static_cast<char>(first))) return false;
    if (text::isNumeric(first)) return false;
    if (single && first == '-') {
      if (pieceEmpty) return false;
      pieceEmpty = true;
    } else {
      pieceEmpty = false;
    }
    begin = end;
  }
  if (pieceEmpty) return false;  // a trailing hyphen
  return true;
}

bool looksLikeWord(std::string_view word) {
  if (const auto simple = looksLikeSimpleWord(word)) return *simple;
  return looksLikeWordByCharacters(word);
}

bool shouldCorrect(std::string_view word, const WordSet& ignored) {
  return looksLikeWord(word) && !ignored.contains(spellingKey(word));
}

}  // namespace dotaru::TokenFilter
