#include "DotaruCore/Deasciifier.h"

#include <array>
#include <cstring>

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

// Context symbols and toggles for the scalars below 0x180; everything above is a separator.
struct Maps {
  std::array<char, 0x180> left{};
  std::array<char, 0x180> right{};
  std::array<char32_t, 0x180> toggle{};
  std::array<char32_t, 0x180> asciify{};
  std::array<signed char, 0x180> keyIndex{};  // candidates only: 0..5 for c g i o s u

  Maps() {
    keyIndex.fill(-1);
    for (char c = 'a'; c <= 'z'; ++c) {
      left[c] = right[c] = c;
      left[c - 32] = right[c - 32] = c;
    }
    left['I'] = 'I';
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
      left[l.turkish] = l.leftSymbol;
      right[l.turkish] = static_cast<char>(l.ascii | 0x20);
      keyIndex[l.ascii] = static_cast<signed char>(std::strchr(keys, static_cast<char>(l.ascii | 0x20)) - keys);
    }
  }
};

const Maps& maps() {
  static const Maps instance;
  return instance;
}

inline char leftSymbol(const Maps& m, char32_t c) { return c < 0x180 ? m.left[c] : 0; }
inline char rightSymbol(const Maps& m, char32_t c) { return c < 0x180 ? m.right[c] : 0; }

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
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

void Deasciifier::appendCells(std::string_view text, std::u32string& cells, std::vector<std::size_t>* ends) {
  std::vector<std::size_t> localEnds;
  std::vector<std::size_t>& e = ends ? *ends : localEnds;
  const std::size_t first = e.size();
  text::characterEnds(text, e);
  std::size_t begin = 0;
  cells.reserve(cells.size() + e.size() - first);
  for (std::size_t i = first; i < e.size(); ++i) {
    cells.push_back(e[i] - begin == 1 ? static_cast<unsigned char>(text[begin])
                                      : text::singleScalar(text.substr(begin, e[i] - begin)));
    begin = e[i];
  }
}

bool Deasciifier::matches(char32_t candidate, const std::u32string& cells, std::size_t p) const {
  const Maps& m = maps();
  const std::uint32_t root = roots_[m.keyIndex[candidate]];
  if (root == 0) return true;  // no pattern can match: the start value of best is positive

  char context[2 * contextSize + 1];
  std::memset(context, ' ', sizeof context);
  context[contextSize] = 'X';
  int j = contextSize + 1;
  for (std::size_t q = p + 1; q < cells.size() && j <= 2 * contextSize; ++q) {
    const char symbol = rightSymbol(m, cells[q]);
    if (!symbol) break;
    context[j++] = symbol;
  }
  const int length = j > 2 * contextSize ? 2 * contextSize + 1 : j + 1;
  int k = contextSize - 1;
  bool gap = false;
  for (std::size_t q = p; q-- > 0 && k >= 0;) {
    if (const char symbol = leftSymbol(m, cells[q])) {
      context[k--] = symbol;
      gap = false;
    } else if (!gap) {
      --k;
      gap = true;
    }
  }
  return table_->bestRank(root, context, length) >= 0;
}

void Deasciifier::decide(std::u32string& cells, std::size_t from, std::size_t to) const {
  const Maps& m = maps();
  for (std::size_t p = from; p < to; ++p) {
    const char32_t c = cells[p];
    if (c >= 0x80 || m.keyIndex[c] < 0) continue;
    const bool match = matches(c, cells, p);
    // A capital I is decided the other way round: a match keeps it dotless.
    if (c == U'I' ? !match : match) cells[p] = m.toggle[c];
  }
}

void Deasciifier::render(std::string_view text, const std::size_t* ends, const char32_t* cells, std::size_t count,
                         std::string& out) {
  std::size_t begin = 0, copied = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t end = ends[i];
    if (end - begin == 1 && cells[i] != static_cast<unsigned char>(text[begin])) {
      out.append(text.substr(copied, begin - copied));
      text::appendUtf8(out, cells[i]);
      copied = end;
    }
    begin = end;
  }
  out.append(text.substr(copied, begin - copied));
}

std::string Deasciifier::convert(std::string_view input) const {
  std::string sanitized;
  std::string_view text = input;
  if (!text::isValidUtf8(text)) text = sanitized = text::sanitizeUtf8(input);
  std::u32string cells;
  std::vector<std::size_t> ends;
  appendCells(text, cells, &ends);
  decide(cells, 0, cells.size());
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  render(text, ends.data(), cells.data(), cells.size(), out);
  return out;
}

std::string Deasciifier::correctWord(std::string_view wordInput, std::string_view leftInput,
                                     std::string_view rightInput) const {
  const std::string word = text::sanitizeUtf8(wordInput);
  std::u32string cells;
  appendCells(text::sanitizeUtf8(leftInput), cells, nullptr);
  const std::size_t from = cells.size();
  std::vector<std::size_t> ends;
  appendCells(word, cells, &ends);
  const std::size_t to = cells.size();
  appendCells(text::sanitizeUtf8(rightInput), cells, nullptr);
  decide(cells, from, to);
  std::string out;
  render(word, ends.data(), cells.data() + from, to - from, out);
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
