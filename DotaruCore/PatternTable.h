#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dotaru {

// The ranked context patterns of the turkish-mode deasciifier, read from a tab-separated file.
//
// The patterns the deasciifier can ever match (blanks, letters and the centre "X") live in one
// trie per key, stored from the centre outwards: the part left of the "X" reversed, the "X",
// then the right part. One walk from the centre of a context then visits every piece of it
// that holds the centre, instead of looking each piece up. Nodes are laid out breadth first
// with a bit mask of their children, so a step is a bit test and a population count.
class PatternTable {
 public:
  // The source of the table, in the data folder: tab-separated text.
  static constexpr std::string_view resourceName = "turkish-patterns.tsv";
  // The same table laid out at build time (see toBinary), beside the source: what shared() reads.
  static constexpr std::string_view binaryName = "turkish-patterns.bin";

  // The matcher's alphabet: a context is a sequence of these symbols.
  static constexpr std::uint8_t blankSymbol = 0;   // ' '
  static constexpr std::uint8_t centreSymbol = 33; // 'X'
  static constexpr std::uint8_t noSymbol = 0xFF;
  // In a packed context: past the end of a side (no node has a child for it).
  static constexpr std::uint8_t endSymbol = 63;
  // ' ' -> 0, 'a'..'z' -> 1..26, 'C' 'G' 'I' 'O' 'S' 'U' -> 27..32, 'X' -> 33; else noSymbol.
  static std::uint8_t symbol(unsigned char c);

  PatternTable();
  explicit PatternTable(std::string_view tsv);

  // The table of the first candidate data folder that exists, from its binary form; null when the
  // folder or its file is missing, damaged or of another version, with error saying which (a
  // library reports it rather than stopping its host).
  static std::unique_ptr<const PatternTable> load(const std::vector<std::filesystem::path>& candidates,
                                                  std::string& error);
  // The process-wide table, read on first use. Stops the program with load's message.
  static const PatternTable& shared();

  // The table as the bytes of a file that fromBinary loads almost as is.
  std::string toBinary() const;
  // Nothing when the bytes are no table of this version (truncated, damaged, older).
  static std::optional<PatternTable> fromBinary(std::string_view bytes);
  // The same from a file, mapped into memory: its nodes are used where they lie.
  static std::optional<PatternTable> mapBinary(const std::filesystem::path& file);

  std::optional<int> rank(std::string_view key, std::string_view pattern) const;
  int entryCount(std::string_view key) const;

  // Root node of a key's matchable patterns, or 0 when it has none.
  std::uint32_t root(std::string_view key) const;
  // The rank of smallest magnitude among the pieces of a context (symbols, the centre at
  // position 10) that contain the centre, or 0 when no piece is a pattern.
  int bestRank(std::uint32_t root, const std::uint8_t* context, int length) const;
  // The same on a packed context: symbol k of a side (k = 0 next to the centre) in bits 6k to
  // 6k + 5, bits 60 to 63 unused. The left side holds ten symbols; the right side at most ten,
  // then endSymbol.
  int bestRank(std::uint32_t root, std::uint64_t left, std::uint64_t right) const;
  // The same, inlined where it is called: for a caller that is compiled for a processor with a
  // population-count instruction (the walk's step), which bestRank picks itself.
  [[gnu::always_inline]] inline int bestRankInline(std::uint32_t root, std::uint64_t left, std::uint64_t right) const;

 private:
  // Sixteen bytes, so that four share a cache line. A key has a few thousand patterns at most.
  // A rank is held as its magnitude times two, plus one when it is negative: the order of
  // strength, which one comparison keeps, with the sign beside it.
  static constexpr std::uint16_t noRank = 0xFFFF;
  struct Node {
    std::uint64_t children = 0;    // bit s set: a child for symbol s
    std::uint32_t firstChild = 0;  // children are contiguous, in symbol order
    std::uint16_t rank = noRank;   // of the pattern that ends here
    std::uint16_t subtreeBest = noRank; // the strongest rank at or below this node
  };
  static_assert(sizeof(Node) == 16);
  class Builder;

  // bestRank itself, compiled once per processor level; called from PatternTable.cpp only.
  int bestRankWalk(std::uint32_t root, std::uint64_t left, std::uint64_t right) const;
  std::uint32_t child(std::uint32_t node, std::uint8_t s) const;
  static bool matchable(std::string_view pattern);
  static std::string trieKey(std::string_view pattern);

  static std::optional<PatternTable> load(std::string_view bytes, std::shared_ptr<const void> storage);
  void setNodes(std::vector<Node> nodes);

  // Built, or lying in a mapped file that storage keeps; copies share them.
  std::shared_ptr<const void> storage_;
  const Node* nodes_ = nullptr;
  std::uint32_t nodeCount_ = 0;
  std::map<std::string, std::uint32_t, std::less<>> roots_;
  std::map<std::string, int, std::less<>> counts_;
  // Patterns no context can match (digits, other letters, no centre): kept for rank() only.
  std::unordered_map<std::string, int> unmatchable_;
};

int PatternTable::bestRankInline(std::uint32_t root, std::uint64_t leftSide, std::uint64_t rightSide) const {
  // Node n's child bits shifted so that symbol s's is the top one: negative when n has a child
  // for s, and the bits under it count the children before it. A step tests that sign once.
  const auto upTo = [](const Node& n, unsigned s) { return static_cast<std::int64_t>(n.children << (s ^ 63)); };
  const auto child = [this](const Node& n, std::int64_t upTo) {
    return nodes_ + n.firstChild - 1 + __builtin_popcountll(static_cast<std::uint64_t>(upTo));
  };
  // Each side ends in endSymbols from its eleventh symbol on: shifted arithmetically, its
  // high bits fill the rest.
  constexpr std::uint64_t pastTen = std::uint64_t{0xF} << 60;
  // The centre nodes of the pieces along the left side, nearest the centre first: at most
  // eleven, since past ten symbols the side holds endSymbols, for which no node has a child.
  const Node* centres[11];
  int count = 0;
  auto left = static_cast<std::int64_t>(leftSide | pastTen);
  for (const Node* l = nodes_ + root;;) {
    if (const std::int64_t centre = upTo(*l, centreSymbol); centre < 0) centres[count++] = child(*l, centre);
    const std::int64_t next = upTo(*l, left & 63);
    if (next >= 0) break;
    l = child(*l, next);
    left >>= 6;
  }
  // Longest left sides first: their patterns tend to rank strongest, and prune the rest.
  std::uint16_t best = noRank;
  while (count > 0) {
    auto right = static_cast<std::int64_t>(rightSide | pastTen);
    for (const Node* r = centres[--count]; r->subtreeBest < best; right >>= 6) {
      best = std::min(best, r->rank);
      const std::int64_t next = upTo(*r, right & 63);
      if (next >= 0) break;
      r = child(*r, next);
    }
  }
  return best == noRank ? 0 : (best & 1 ? -(best >> 1) : best >> 1);
}

}  // namespace dotaru
