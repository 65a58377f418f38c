#include "DotaruCore/Deasciifier.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "DotaruCore/DeasciifyStream.h"
#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

// Context symbols and toggles for the scalars below 0x180; everything above is a separator,
// which the symbols hold at 0x180.
struct Maps {
  std::array<std::uint8_t, 0x181> left{};   // context symbols; blankSymbol for separators
  std::array<std::uint8_t, 0x181> right{};  // endSymbol for separators
  std::array<char32_t, 0x180> toggle{};
  std::array<char32_t, 0x180> asciify{};
  std::array<signed char, 0x180> keyIndex{};  // candidates only: 0..5 for c g i o s u

  Maps() {
    keyIndex.fill(-1);
    left.fill(PatternTable::blankSymbol);
    right.fill(PatternTable::endSymbol);
    for (char c = 'a'; c <= 'z'; ++c) {
      left[c] = right[c] = PatternTable::symbol(c);
      left[c - 32] = right[c - 32] = PatternTable::symbol(c);
    }
    left['I'] = PatternTable::symbol('I');
    const struct { char32_t ascii, turkish; char leftSymbol; } letters[] = {
        {U'c', U'ç', 'C'}, {U'C', U'Ç', 'C'}, {U'g', U'ğ', 'G'}, {U'G', U'Ğ', 'G'},
        {U'i', U'ı', 'I'}, {U'I', U'İ', 'i'}, {U'o', U'ö', 'O'}, {U'O', U'Ö', 'O'},
        {U's', U'ş', 'S'}, {U'S', U'Ş', 'S'}, {U'u', U'ü', 'U'}, {U'U', U'Ü', 'U'},
    };
    const char keys[] = "cgiosu";
    for (const auto& l : letters) {
      toggle[l.ascii] = l.turkish;
      toggle[l.turkish] = l.ascii;
      asciify[l.turkish] = l.ascii;
      left[l.turkish] = PatternTable::symbol(static_cast<unsigned char>(l.leftSymbol));
      right[l.turkish] = PatternTable::symbol(static_cast<unsigned char>(l.ascii | 0x20));
      keyIndex[l.ascii] = static_cast<signed char>(std::strchr(keys, static_cast<char>(l.ascii | 0x20)) - keys);
    }
  }
};

const Maps& maps() {
  static const Maps instance;
  return instance;
}

inline std::uint8_t leftSymbol(const Maps& m, char32_t c) { return m.left[std::min<char32_t>(c, 0x180)]; }
inline std::uint8_t rightSymbol(const Maps& m, char32_t c) { return m.right[std::min<char32_t>(c, 0x180)]; }

// The length of the ASCII start of a text, eight bytes a step.
std::size_t asciiPrefix(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if (const std::uint64_t high = word & 0x8080808080808080ull) return i + __builtin_ctzll(high) / 8;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

bool isAscii(std::string_view s) { return asciiPrefix(s) == s.size(); }

// Character ends as text::characterEnds gives them, except that a character longer than
// longestCharacter bytes is cut there and segmentation starts afresh after the cut. A window of
// twice that size is segmented at a time, so one huge character costs linear time; a boundary
// at a window's end may be the window's doing and is found again by the next window.
void boundedCharacterEnds(std::string_view s, std::vector<std::size_t>& ends) {
  constexpr std::size_t limit = Deasciifier::longestCharacter, window = 2 * limit;
  std::vector<std::size_t> found;
  for (std::size_t at = 0; at < s.size();) {
    const bool whole = s.size() - at <= window;
    const std::size_t stop = whole ? s.size() : text::scalarBoundaryBefore(s, at + window);
    found.clear();
    text::characterEnds(s.substr(at, stop - at), found);
    std::size_t last = at;
    for (const std::size_t relative : found) {
      const std::size_t end = at + relative;
      if (end - last > limit) {
        last = text::scalarBoundaryBefore(s, last + limit);
        ends.push_back(last);
        break;
      }
      if (!whole && end == stop) break;
      ends.push_back(end);
      last = end;
    }
    at = last;
  }
}

}  // namespace

Deasciifier::Deasciifier(const PatternTable& table) : table_(&table) {
  const char keys[] = "cgiosu";
  for (int i = 0; i < 6; ++i) roots_[i] = table.root(std::string_view(keys + i, 1));
}

char32_t Deasciifier::cellOf(std::string_view character) {
  if (character.size() == 1) return static_cast<unsigned char>(character[0]);
  return text::singleScalar(character);
}

bool Deasciifier::appendCells(std::string_view text, std::u32string& cells, std::vector<std::size_t>* irregular) {
  const std::size_t base = cells.size();
  const auto appendAscii = [&](std::size_t from, std::size_t to) {
    const std::size_t at = cells.size();
    cells.resize(at + (to - from));
    for (std::size_t i = from; i < to; ++i) cells[at + i - from] = static_cast<unsigned char>(text[i]);
  };
  std::size_t i = asciiPrefix(text);
  if (i == text.size()) {
    // One cell a byte. CR LF becomes two separators, which decide exactly like one.
    appendAscii(0, text.size());
    return true;
  }
  const auto ascii = [&](std::size_t k) { return static_cast<unsigned char>(text[k]) < 0x80; };
  std::vector<std::size_t> islandEnds;
  for (std::size_t runStart = 0;;) {
    // An ASCII run is one cell a byte, but its last byte may take a combining mark after it.
    const std::size_t runEnd = i < text.size() && i > runStart ? i - 1 : i;
    appendAscii(runStart, runEnd);
    if (runEnd == text.size()) break;
    // Segment the rest up to the next place where two ASCII characters meet.
    std::size_t end = i + 1;
    while (end < text.size() && !(ascii(end - 1) && ascii(end) && !(text[end - 1] == '\r' && text[end] == '\n'))) ++end;
    islandEnds.clear();
    boundedCharacterEnds(text.substr(runEnd, end - runEnd), islandEnds);
    std::size_t begin = runEnd;
    for (const std::size_t islandEnd : islandEnds) {
      const std::size_t characterEnd = runEnd + islandEnd;
      if (characterEnd - begin == 1) {
        cells.push_back(static_cast<unsigned char>(text[begin]));
      } else {
        if (irregular) irregular->insert(irregular->end(), {cells.size() - base, characterEnd});
        cells.push_back(text::singleScalar(text.substr(begin, characterEnd - begin)));
      }
      begin = characterEnd;
    }
    runStart = end;
    i = end + asciiPrefix(text.substr(end));
  }
  return false;
}

std::size_t Deasciifier::byteEnd(std::span<const std::size_t> irregular, std::size_t cell) {
  // The last irregular cell at or before this one; every cell after it is a byte.
  std::size_t low = 0, high = irregular.size() / 2;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (irregular[2 * middle] <= cell) low = middle + 1;
    else high = middle;
  }
  if (low == 0) return cell + 1;
  return irregular[2 * low - 1] + (cell - irregular[2 * low - 2]);
}

namespace {

// The two sides of a context, packed six bits a symbol (see PatternTable::bestRank), nearest
// symbol lowest.
constexpr std::uint64_t symbolMask = 63;
constexpr std::uint64_t endSymbol = PatternTable::endSymbol;

// The left side as the text goes by: every letter's symbol, and one blank for each run of
// separators. A blank is the only symbol 0, so a blank after one adds nothing.
inline std::uint64_t pushLeft(std::uint64_t left, std::uint8_t symbol) {
  const std::uint64_t pushed = left << 6 | symbol;
  return ((left & symbolMask) | symbol) != PatternTable::blankSymbol ? pushed : left;
}

// The right side from the symbols of the next ten cells (endSymbol for a separator): the
// letters up to the first separator, which reads as a blank, and nothing after it.
inline std::uint64_t rightSide(std::uint64_t ahead) {
  constexpr std::uint64_t lowBits = 0x041041041041041ull;  // bit 0 of each of the ten symbols
  const std::uint64_t ends = ahead & ahead >> 1 & ahead >> 2 & ahead >> 3 & ahead >> 4 & ahead >> 5 & lowBits;
  if (ends == 0) return ahead;
  const int at = __builtin_ctzll(ends);
  return (ahead & ((std::uint64_t{1} << at) - 1)) | ~std::uint64_t{0} << (at + 6);
}

// The decisions, compiled once per processor level like the walk they inline (see
// PatternTable::bestRankInline); called from this file only.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("popcnt", "default")))
#endif
void decideCells(const PatternTable& table, const std::uint32_t* roots, char32_t* cells, std::size_t size,
                 std::size_t from, std::size_t to) {
  constexpr std::size_t contextSize = Deasciifier::contextSize;
  const Maps& m = maps();
  std::uint64_t left = 0;  // ten blanks
  for (std::size_t q = 0; q < from; ++q) left = pushLeft(left, leftSymbol(m, cells[q]));
  // The right symbols of the next ten cells, slid along; the text ends with separators.
  const std::size_t rightEnd = std::min(size, to + contextSize);
  std::uint64_t ahead = 0;
  for (std::size_t k = contextSize; k-- > 0;)
    ahead = ahead << 6 | (from + 1 + k < rightEnd ? rightSymbol(m, cells[from + 1 + k]) : endSymbol);
  for (std::size_t p = from; p < to; ++p) {
    char32_t c = cells[p];
    if (c < 0x80 && m.keyIndex[c] >= 0) {
      bool match = true;  // no pattern can match: the start value of best is positive
      if (const std::uint32_t root = roots[m.keyIndex[c]]) match = table.bestRankInline(root, left, rightSide(ahead)) >= 0;
      // A capital I is decided the other way round: a match keeps it dotless.
      if (c == U'I' ? !match : match) cells[p] = c = m.toggle[c];
    }
    left = pushLeft(left, leftSymbol(m, c));
    const std::size_t next = p + 1 + contextSize;
    ahead = ahead >> 6 | std::uint64_t{next < rightEnd ? rightSymbol(m, cells[next]) : endSymbol} << 6 * (contextSize - 1);
  }
}

}  // namespace

void Deasciifier::decide(std::u32string& cells, std::size_t from, std::size_t to) const {
  decideCells(*table_, roots_, cells.data(), cells.size(), from, to);
}

namespace {

// A decided letter in UTF-8: the Turkish letters all take two bytes, written without a call.
void appendCell(std::string& out, char32_t c) {
  if (c < 0x80 || c >= 0x800) return text::appendUtf8(out, c);
  const char bytes[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  out.append(bytes, 2);
}

}  // namespace

void Deasciifier::render(std::string_view text, std::span<const std::size_t> irregular, const char32_t* cells,
                         std::size_t count, std::string& out) {
  // A cell of one byte was ASCII: it was toggled exactly when it is no longer.
  std::size_t cell = 0, at = 0, copied = 0;
  for (std::size_t k = 0;; k += 2) {
    const std::size_t stop = k < irregular.size() ? std::min(irregular[k], count) : count;
    for (; cell < stop; ++cell, ++at) {
      if (cells[cell] < 0x80) continue;
      out.append(text.substr(copied, at - copied));
      appendCell(out, cells[cell]);
      copied = at + 1;
    }
    if (cell == count) break;
    at = irregular[k + 1];  // a character of several bytes, copied as it is
    ++cell;
  }
  out.append(text.substr(copied, at - copied));
}

std::string Deasciifier::convert(std::string_view input) const {
  std::string sanitized;
  std::string_view text = input;
  if (!text::isValidUtf8(text)) text = sanitized = text::sanitizeUtf8(input);
  if (text.size() > largeText) {
    // In batches that stay in the cache: the same result, several times faster.
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    DeasciifyStream stream(*this, largeText / 4);
    for (std::size_t at = 0; at < text.size(); at += largeText / 4) stream.write(text.substr(at, largeText / 4), out);
    stream.finish(out);
    return out;
  }
  std::u32string cells;
  std::vector<std::size_t> irregular;
  appendCells(text, cells, &irregular);
  decide(cells, 0, cells.size());
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  render(text, irregular, cells.data(), cells.size(), out);
  return out;
}

std::string Deasciifier::correctWord(std::string_view wordInput, std::string_view leftInput,
                                     std::string_view rightInput) const {
  const std::string word = text::sanitizeUtf8(wordInput);
  std::u32string cells;
  appendCells(text::sanitizeUtf8(leftInput), cells, nullptr);
  const std::size_t from = cells.size();
  std::vector<std::size_t> irregular;
  appendCells(word, cells, &irregular);
  const std::size_t to = cells.size();
  appendCells(text::sanitizeUtf8(rightInput), cells, nullptr);
  decide(cells, from, to);
  std::string out;
  render(word, irregular, cells.data() + from, to - from, out);
  return out;
}

std::string Deasciifier::asciify(std::string_view input) {
  if (isAscii(input)) return std::string(input);
  const std::string text = text::sanitizeUtf8(input);
  const Maps& m = maps();
  std::vector<std::size_t> ends;
  text::characterEnds(text, ends);
  std::string out;
  out.reserve(text.size());
  std::size_t begin = 0;
  for (std::size_t end : ends) {
    const std::string_view character(text.data() + begin, end - begin);
    const char32_t c = end - begin == 1 ? 0 : text::singleScalar(character);
    if (c != 0 && c < 0x180 && m.asciify[c] != 0) out.push_back(static_cast<char>(m.asciify[c]));
    else out.append(character);
    begin = end;
  }
  return out;
}

}  // namespace dotaru
