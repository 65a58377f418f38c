#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/PatternTable.h"

namespace dotaru {

// Decides every ASCII c, g, i, o, s and u of a text from its surrounding letters, as the
// turkish-mode deasciifier does: a context of ten characters on each side, ranked patterns.
//
// Internally a text is a sequence of cells, one per character: the scalar the character stands
// for when it is a single scalar after canonical composition, else 0 (never a letter).
//
// A character longer than longestCharacter bytes (a letter buried under thousands of combining
// marks) is no letter: it is cut into pieces of at most that size, each a separator, and copied
// as it is. That bounds the memory and work a stream spends on it, and a piece of a run of
// separators decides exactly like the whole run.
class Deasciifier {
 public:
  static constexpr int contextSize = 10;
  static constexpr std::size_t longestCharacter = 256;  // bytes
  // Texts longer than this are converted in batches.
  static constexpr std::size_t largeText = 256 * 1024;

  // The table must outlive the deasciifier.
  explicit Deasciifier(const PatternTable& table);

  const PatternTable& table() const { return *table_; }

  std::string convert(std::string_view text) const;
  std::string correctWord(std::string_view word, std::string_view left, std::string_view right) const;
  static std::string asciify(std::string_view text);

  // The cell of one character.
  static char32_t cellOf(std::string_view character);
  // Appends the cells of a text (characters longer than longestCharacter cut). A character of
  // one byte is one cell; for each other one, appends to irregular (when given) the index of its
  // cell, counted from the first cell appended, and its end offset in text. Returns true when
  // there is no other one (ASCII text).
  static bool appendCells(std::string_view text, std::u32string& cells, std::vector<std::size_t>* irregular);
  // The end offset in text of a cell, from the pairs appendCells gave.
  static std::size_t byteEnd(std::span<const std::size_t> irregular, std::size_t cell);
  // Decides the cells in [from, to), left to right, in place; the rest is context only.
  void decide(std::u32string& cells, std::size_t from, std::size_t to) const;
  // Writes the characters of text (irregular: as appendCells gave) with their decided cells: a
  // toggled character is written as its new letter, every other one is copied.
  static void render(std::string_view text, std::span<const std::size_t> irregular, const char32_t* cells,
                     std::size_t count, std::string& out);

 private:
  const PatternTable* table_;
  std::uint32_t roots_[6];  // c, g, i, o, s, u
};

}  // namespace dotaru
