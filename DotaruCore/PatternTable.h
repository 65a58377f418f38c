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
  // The file of the data folder the shared table is read from.
  static constexpr std::string_view resourceName = "turkish-patterns.tsv";

  // The matcher's alphabet: a context is a sequence of these symbols.
  static constexpr std::uint8_t blankSymbol = 0;   // ' '
  static constexpr std::uint8_t centreSymbol = 33; // 'X'
  static constexpr std::uint8_t noSymbol = 0xFF;
  // ' ' -> 0, 'a'..'z' -> 1..26, 'C' 'G' 'I' 'O' 'S' 'U' -> 27..32, 'X' -> 33; else noSymbol.
  static std::uint8_t symbol(unsigned char c);

  PatternTable();
  explicit PatternTable(std::string_view tsv);

  // The table of the first candidate data folder that exists; null when the folder or its file
  // is missing, with error saying which (a library reports it rather than stopping its host).
  static std::unique_ptr<const PatternTable> load(const std::vector<std::filesystem::path>& candidates,
                                                  std::string& error);
  // The process-wide table, read from the data folder on first use. Stops the program with
  // load's message when the folder or the file is missing.
  static const PatternTable& shared();

  std::optional<int> rank(std::string_view key, std::string_view pattern) const;
  int entryCount(std::string_view key) const;

  // Root node of a key's matchable patterns, or 0 when it has none.
  std::uint32_t root(std::string_view key) const;
  // The rank of smallest magnitude among the pieces of a context (symbols, the centre at
  // position 10) that contain the centre, or 0 when no piece is a pattern.
  int bestRank(std::uint32_t root, const std::uint8_t* context, int length) const;

 private:
  struct Node {
    std::uint64_t children = 0;   // bit s set: a child for symbol s
    std::uint32_t firstChild = 0; // children are contiguous, in symbol order
    std::int32_t rank = 0;        // 0: no pattern ends here
    std::int32_t subtreeBest = 0; // smallest rank magnitude at or below this node
  };
  class Builder;

  // bestRank itself, compiled once per processor level; called from PatternTable.cpp only.
  int bestRankWalk(std::uint32_t root, const std::uint8_t* context, int length) const;
  std::uint32_t child(std::uint32_t node, std::uint8_t s) const;
  static bool matchable(std::string_view pattern);
  static std::string trieKey(std::string_view pattern);

  std::vector<Node> nodes_;
  std::map<std::string, std::uint32_t, std::less<>> roots_;
  std::map<std::string, int, std::less<>> counts_;
  // Patterns no context can match (digits, other letters, no centre): kept for rank() only.
  std::unordered_map<std::string, int> unmatchable_;
};

}  // namespace dotaru
