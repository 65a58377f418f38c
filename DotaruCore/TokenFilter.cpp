#include "DotaruCore/TokenFilter.h"

#include <cstring>
#include <vector>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/Text.h"

namespace dotaru::TokenFilter {

std::string spellingKey(std::string_view word) { return Deasciifier::asciify(text::lowerTurkish(word)); }

std::string normalize(std::string_view word) { return text::lowerTurkish(word); }

bool looksLikeWord(std::string_view input) {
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
    if (single && first != 0 && std::strchr("/\\.=_~$@:", static_cast<int>(first))) return false;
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

bool shouldCorrect(std::string_view word, const WordSet& ignored) {
  return looksLikeWord(word) && !ignored.contains(spellingKey(word));
}

}  // namespace dotaru::TokenFilter
