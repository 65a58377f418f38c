#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dotaru {

// The ranked context patterns of the turkish-mode deasciifier, read from a tab-separated file.
//
// Patterns live in one byte trie per key. A pattern is stored from its centre marker outwards:
// the part left of the first "X" reversed, then "X", then the right part. The deasciifier can
// then walk every piece of a context that contains the centre in one pass from the centre,
// instead of looking up each of the 121 pieces.
class PatternTable {
 public:
  static constexpr std::string_view bundleName = "Dotaru_DotaruCore.bundle";
  static constexpr std::string_view resourceName = "turkish-patterns.tsv";
  static constexpr std::string_view missingBundleMessage = "unable to find bundle named Dotaru_DotaruCore";
  static constexpr std::string_view missingResourceMessage =
      "turkish-patterns.tsv missing from the DotaruCore bundle";

  PatternTable();
  explicit PatternTable(std::string_view tsv);

  // The process-wide table, loaded from the resource bundle on first use. Stops the program
  // with a message when the bundle or the resource is missing.
  static const PatternTable& shared();

  // The folders tried for the bundle, in order: installed beside the executable's prefix,
  // next to the executable, then the build tree.
  static std::vector<std::filesystem::path> bundleCandidates(const std::filesystem::path& executableDir);
  // The first candidate folder that exists; nothing when none does.
  static std::optional<std::filesystem::path> locateBundle(const std::vector<std::filesystem::path>& candidates);
  // Reads the resource of a bundle folder; nothing when it is missing or not UTF-8.
  static std::optional<std::string> readResource(const std::filesystem::path& bundle);
  // The table from the first bundle found; stops the program with a message when there is none.
  static PatternTable loadOrStop(const std::vector<std::filesystem::path>& candidates);

  std::optional<int> rank(std::string_view key, std::string_view pattern) const;
  int entryCount(std::string_view key) const;

  // Root node of a key's patterns, or 0 when the key has none.
  std::uint32_t root(std::string_view key) const;
  // The rank of smallest magnitude among the pieces of a context that contain its centre
  // (position 10, the "X"), or 0 when no piece is a pattern.
  int bestRank(std::uint32_t root, const char* context, int length) const;

 private:
  struct Node {
    int rank = 0;
    std::uint32_t centreChild = 0;  // the child through "X", kept out of the hash for speed
  };

  std::uint32_t child(std::uint32_t node, unsigned char byte) const;
  std::uint32_t addChild(std::uint32_t node, unsigned char byte);
  std::uint32_t newNode();
  void growEdges();
  static std::string trieKey(std::string_view pattern);
  void add(std::string_view key, std::string_view pattern, bool positive);

  std::vector<Node> nodes_;
  // Open addressing: (node << 8 | byte) + 1 -> child; 0 marks a free slot.
  std::vector<std::uint64_t> edgeKeys_;
  std::vector<std::uint32_t> edgeChildren_;
  std::size_t edgeCount_ = 0;
  int edgeShift_ = 64;
  std::map<std::string, std::uint32_t, std::less<>> roots_;
  std::map<std::string, int, std::less<>> counts_;
};

}  // namespace dotaru
