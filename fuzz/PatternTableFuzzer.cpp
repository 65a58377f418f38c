// The pattern table read from any bytes; its trie walk (bestRank) agrees with looking up every
// piece of a context one by one (rank).
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/PatternTable.h"
#include "fuzz/Check.h"

namespace {

using dotaru::PatternTable;

// The character a symbol stands for: the inverse of PatternTable::symbol.
char character(std::uint8_t symbol) {
  if (symbol == PatternTable::blankSymbol) return ' ';
  if (symbol <= 26) return static_cast<char>('a' + symbol - 1);
  if (symbol < PatternTable::centreSymbol) return "CGIOSU"[symbol - 27];
  return 'X';
}

// The rank of smallest magnitude among the pieces that hold the centre, each looked up alone.
int bestRankByLookup(const PatternTable& table, std::string_view key, const std::uint8_t* context, int length) {
  int best = 0;
  int bestMagnitude = INT_MAX;
  for (int begin = 0; begin <= dotaru::Deasciifier::contextSize; ++begin) {
    for (int end = dotaru::Deasciifier::contextSize + 1; end <= length; ++end) {
      std::string piece;
      for (int i = begin; i < end; ++i) piece.push_back(character(context[i]));
      const auto rank = table.rank(key, piece);
      if (rank && std::abs(*rank) < bestMagnitude) {
        best = *rank;
        bestMagnitude = std::abs(*rank);
      }
    }
  }
  return best;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string contexts = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, 64));
  const std::string tsv = in.ConsumeRemainingBytesAsString();
  const PatternTable table(tsv);

  // Contexts as the deasciifier builds them: ten symbols on the left, the centre, up to ten
  // on the right. Letters and blanks only around the centre: a second "X" is never there.
  constexpr int size21 = 2 * dotaru::Deasciifier::contextSize + 1;
  for (std::size_t at = 0; at + 2 <= contexts.size(); at += 2) {
    const std::string_view key = std::string_view("cgiosu").substr(static_cast<unsigned char>(contexts[at]) % 6, 1);
    const int length = dotaru::Deasciifier::contextSize + 1 + static_cast<unsigned char>(contexts[at + 1]) % 11;
    std::uint8_t context[size21];
    for (int i = 0; i < size21; ++i) {
      const unsigned char c = static_cast<unsigned char>(contexts[(at + 2 + i) % contexts.size()]);
      context[i] = static_cast<std::uint8_t>(c % PatternTable::centreSymbol);
    }
    context[dotaru::Deasciifier::contextSize] = PatternTable::centreSymbol;
    const std::uint32_t root = table.root(key);
    const int walked = root == 0 ? 0 : table.bestRank(root, context, length);
    FUZZ_CHECK(walked == bestRankByLookup(table, key, context, length));
  }

  // The deasciifier walks whatever trie the file made.
  const dotaru::Deasciifier deasciifier(table);
  (void)deasciifier.convert("sogus isik Cocuk ICIN " + tsv.substr(0, 256));
  return 0;
}
