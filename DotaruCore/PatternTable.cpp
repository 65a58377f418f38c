#include "DotaruCore/PatternTable.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <span>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

bool isAscii(unsigned char c) { return c < 0x80; }

// Ranks as the nodes hold them (see PatternTable::Node); 0 is no rank.
std::uint16_t encodedRank(int rank) {
  // Twice the magnitude plus a sign bit, so a smaller number is an earlier rank and no rank sorts
  // last: 3 becomes 6, -3 becomes 7. Magnitudes must stay below INT16_MAX: -32766 gives 65533,
  // still clear of 0xFFFF.
  return rank == 0 ? 0xFFFF : static_cast<std::uint16_t>(std::abs(rank) * 2 + (rank < 0));
}
int decodedRank(std::uint16_t encoded) {
  if (encoded == 0xFFFF) return 0;
  return encoded & 1 ? -(encoded >> 1) : encoded >> 1;
}

// The first character of a non-empty text.
std::string_view firstCharacter(std::string_view s) {
  // Between two ASCII characters there is a boundary, except that CR LF counts as one character.
  // An ASCII character before a non-ASCII one may carry a combining mark, so it needs the full
  // segmentation.
  if (s.size() == 1 || (isAscii(s[0]) && isAscii(s[1]) && s[0] != '\r')) return s.substr(0, 1);
  std::vector<std::size_t> ends;
  text::characterEnds(s.substr(0, std::min<std::size_t>(s.size(), 64)), ends);
  return s.substr(0, ends.empty() ? 0 : ends.front());
}

// Built at compile time: other tables are built from it on first use, which may come while the
// program is still starting up, before any table initialised at run time would exist.
struct SymbolTable {
  std::uint8_t of[256]{};
  constexpr SymbolTable() {
    for (auto& symbol : of) symbol = PatternTable::noSymbol;
    of[static_cast<unsigned char>(' ')] = PatternTable::blankSymbol;
    for (int c = 'a'; c <= 'z'; ++c) of[c] = static_cast<std::uint8_t>(c - 'a' + 1);
    const char upper[] = "CGIOSU";
    for (int i = 0; i < 6; ++i) of[static_cast<unsigned char>(upper[i])] = static_cast<std::uint8_t>(27 + i);
    of[static_cast<unsigned char>('X')] = PatternTable::centreSymbol;
  }
};
constexpr SymbolTable symbols;

}  // namespace

std::uint8_t PatternTable::symbol(unsigned char c) { return symbols.of[c]; }

// A trie that grows one pattern at a time, then is laid out breadth first.
class PatternTable::Builder {
 public:
  // 4096 slots need 12 index bits, hence the shift by 64 - 12; size and shift must change
  // together. Node 0 is a dummy, which frees 0 to mean "no root".
  Builder() : keys_(1 << 12, 0), children_(1 << 12, 0), shift_(64 - 12) { nodes_.push_back({}); }

  std::uint32_t newNode() {
    nodes_.push_back({});
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }

  std::uint32_t walk(std::uint32_t node, std::uint8_t s) {
    // The bitmap says whether the edge exists, so find is asked only for edges that do.
    if (nodes_[node].children >> s & 1) return find(node, s);
    // Growing at three quarters full keeps empty slots in the table, without which the probing in
    // insert would not end.
    if ((count_ + 1) * 4 > keys_.size() * 3) grow();
    const std::uint32_t created = newNode();
    // newNode may move nodes_, so the parent is indexed afresh rather than held by reference
    // across the call. The same goes for the reference that rank returns.
    nodes_[node].children |= std::uint64_t{1} << s;
    insert(edgeKey(node, s), created);
    return created;
  }

  std::int32_t& rank(std::uint32_t node) { return nodes_[node].rank; }

  // Breadth-first layout; roots (build ids) are renumbered in place.
  std::vector<Node> layout(std::vector<std::uint32_t*> roots) {
    std::vector<Node> out(nodes_.size());
    std::vector<std::uint32_t> order;
    order.reserve(nodes_.size());
    std::vector<std::uint32_t> placed(nodes_.size(), 0);
    // Index 0 stays the dummy in the final array too; the roots follow from 1.
    std::uint32_t next = 1;
    for (std::uint32_t* root : roots) {
      placed[*root] = next++;
      order.push_back(*root);
      *root = placed[*root];
    }
    // order grows inside the loop, which is why it is walked by index.
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::uint32_t b = order[i];
      Node& n = out[placed[b]];
      n.children = nodes_[b].children;
      n.rank = encodedRank(nodes_[b].rank);
      // Taken before the children are numbered: they get consecutive places from here on, because
      // each node's children are all placed before the next node's turn.
      n.firstChild = next;
      // Lowest symbol first, the order that child relies on when it counts bits.
      for (std::uint64_t bits = n.children; bits; bits &= bits - 1) {
        const std::uint32_t c = find(b, static_cast<std::uint8_t>(__builtin_ctzll(bits)));
        placed[c] = next++;
        order.push_back(c);
      }
    }
    out.resize(next);
    // Children come after their parents: fill the subtree minima from the back.
    for (std::uint32_t i = next; i-- > 1;) {
      Node& n = out[i];
      // The smallest encoded rank at or below this node. No rank is the largest value, so it gives
      // way to any real one.
      std::uint16_t best = n.rank;
      const int count = __builtin_popcountll(n.children);
      for (int k = 0; k < count; ++k) best = std::min(best, out[n.firstChild + k].subtreeBest);
      n.subtreeBest = best;
    }
    return out;
  }

 private:
  struct BuildNode {
    std::uint64_t children = 0;
    std::int32_t rank = 0;
  };

  // s takes the low six bits, so symbols must be below 64. The + 1 keeps a key from being 0, which
  // marks an empty slot: node 0 with symbol 0 gives 1.
  static std::uint64_t edgeKey(std::uint32_t node, std::uint8_t s) { return (std::uint64_t{node} << 6 | s) + 1; }
  // The multiplication spreads the key into the high bits; the shift keeps just enough of them to
  // index the table.
  std::size_t slot(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) >> shift_; }

  // The edge must exist: the probing does not stop at an empty slot.
  std::uint32_t find(std::uint32_t node, std::uint8_t s) const {
    const std::uint64_t key = edgeKey(node, s);
    for (std::size_t i = slot(key);; i = (i + 1) & (keys_.size() - 1))
      if (keys_[i] == key) return children_[i];
  }

  // The key must not be in the table yet; nothing here looks for a duplicate.
  void insert(std::uint64_t key, std::uint32_t child) {
    std::size_t i = slot(key);
    while (keys_[i] != 0) i = (i + 1) & (keys_.size() - 1);
    keys_[i] = key;
    children_[i] = child;
    ++count_;
  }

  void grow() {
    std::vector<std::uint64_t> keys(keys_.size() * 2, 0);
    std::vector<std::uint32_t> children(keys.size(), 0);
    keys.swap(keys_);
    children.swap(children_);
    // After the swaps the locals hold the old slots. One bit less of shift gives an index one bit
    // longer for the doubled table, and insert counts the entries again from 0.
    --shift_;
    count_ = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != 0) insert(keys[i], children[i]);
  }

  std::vector<BuildNode> nodes_;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> children_;
  std::size_t count_ = 0;
  int shift_;
};

// Even an empty table has node 0, so nodes_ always points at something and toBinary writes a node
// count that load accepts.
PatternTable::PatternTable() { setNodes(std::vector<Node>(1)); }

void PatternTable::setNodes(std::vector<Node> nodes) {
  auto owned = std::make_shared<const std::vector<Node>>(std::move(nodes));
  // Moving the shared pointer below leaves the vector where it is, so this address stays valid as
  // long as storage_ holds it.
  nodes_ = owned->data();
  nodeCount_ = static_cast<std::uint32_t>(owned->size());
  storage_ = std::move(owned);
}

PatternTable::PatternTable(std::string_view tsvInput) {
  std::string sanitized;
  std::string_view tsv = tsvInput;
  // tsv may become a view of sanitized, which is declared outside the condition to live as long as
  // the parsing.
  if (!text::isValidUtf8(tsv)) tsv = sanitized = text::sanitizeUtf8(tsvInput);

  Builder builder;
  std::map<std::string, std::uint32_t, std::less<>> buildRoots;
  std::string lastKey;
  int* count = nullptr;
  std::uint32_t* root = nullptr;
  for (std::size_t pos = 0; pos < tsv.size();) {
    const std::size_t lineFeed = tsv.find('\n', pos);
    const std::size_t end = lineFeed == std::string_view::npos ? tsv.size() : lineFeed;
    std::string_view line = tsv.substr(pos, end - pos);
    pos = end + 1;
    // A carriage return before the line feed belongs to the line end.
    if (lineFeed != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Whole characters are compared, so a '#' with a combining mark on it is a key and not a
    // comment.
    if (line.empty() || firstCharacter(line) == "#") continue;
    const std::size_t tab1 = line.find('\t');
    if (tab1 == 0 || tab1 == std::string_view::npos) continue;
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    // Exactly two tabs are required: key, pattern, flag. Other lines are skipped and do not count
    // towards the ranks.
    if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) continue;

    const std::string_view keyField = firstCharacter(line.substr(0, tab1));
    // lastKey is normalised and keyField is not. A key written in decomposed form thus takes this
    // branch on every line, but finds the same count and root again.
    if (!count || keyField != lastKey) {  // lines of one key stand together
      lastKey = text::nfc(keyField);
      count = &counts_[lastKey];
      root = &buildRoots[lastKey];
    }
    // The rank is the line's position among the lines of its key. Repeated and unmatchable
    // patterns use up a number too, and entryCount includes them.
    const int magnitude = ++*count;
    if (magnitude >= INT16_MAX) continue;  // ranks beyond any real table's
    // The sign carries the flag: the third line of a key gets 3 when its last field is "1" and -3
    // for anything else.
    const int rankValue = line.substr(tab2 + 1) == "1" ? magnitude : -magnitude;
    const std::string pattern = text::nfc(line.substr(tab1 + 1, tab2 - tab1 - 1));
    if (!matchable(pattern)) {
      // The zero byte separates key and pattern; rank must build its lookup string in the same
      // way.
      unmatchable_.try_emplace(lastKey + '\0' + pattern, rankValue);  // the first occurrence wins
      continue;
    }
    // A root is made only for the first pattern that fits the trie, so a key with none keeps root
    // 0.
    if (*root == 0) *root = builder.newNode();
    std::uint32_t node = *root;
    for (unsigned char s : trieKey(pattern)) node = builder.walk(node, s);
    // A repeated pattern ends at the same node and keeps its earlier rank.
    if (builder.rank(node) == 0) builder.rank(node) = rankValue;
  }

  // layout overwrites the ids through these pointers, so roots_ can be filled only after it has
  // run.
  std::vector<std::uint32_t*> rootIds;
  for (auto& [key, id] : buildRoots)
    if (id != 0) rootIds.push_back(&id);
  setNodes(builder.layout(rootIds));
  for (const auto& [key, id] : buildRoots)
    if (id != 0) roots_.emplace(key, id);
}

bool PatternTable::matchable(std::string_view pattern) {
  if (pattern.find('X') == std::string_view::npos) return false;
  for (unsigned char c : pattern)
    if (symbols.of[c] == noSymbol) return false;
  return true;
}

// Reads outwards from the centre: the left side backwards, then the X, then the right side. "abXc"
// gives the symbols of b, a, X, c. The pattern must be matchable, since without an X there is no
// centre.
std::string PatternTable::trieKey(std::string_view pattern) {
  const std::size_t centre = pattern.find('X');
  std::string key;
  key.reserve(pattern.size());
  for (std::size_t i = centre; i-- > 0;) key.push_back(static_cast<char>(symbols.of[static_cast<unsigned char>(pattern[i])]));
  for (std::size_t i = centre; i < pattern.size(); ++i)
    key.push_back(static_cast<char>(symbols.of[static_cast<unsigned char>(pattern[i])]));
  return key;
}

// Bit s must be set in the node's bitmap, or the result is some other node. The set bits below s
// give the offset: with children 2, 5 and 9 and firstChild 40, symbol 9 has two below it and lands
// on 42.
std::uint32_t PatternTable::child(std::uint32_t node, std::uint8_t s) const {
  const Node& n = nodes_[node];
  return n.firstChild + static_cast<std::uint32_t>(__builtin_popcountll(n.children & ((std::uint64_t{1} << s) - 1)));
}

std::optional<int> PatternTable::rank(std::string_view key, std::string_view patternInput) const {
  const std::string pattern = text::nfc(patternInput);
  if (!matchable(pattern)) {
    const auto found = unmatchable_.find(text::nfc(key) + '\0' + pattern);
    if (found == unmatchable_.end()) return std::nullopt;
    return found->second;
  }
  std::uint32_t node = root(key);
  if (node == 0) return std::nullopt;
  for (unsigned char s : trieKey(pattern)) {
    if (!(nodes_[node].children >> s & 1)) return std::nullopt;
    node = child(node, s);
  }
  // The path may exist only as the beginning of longer patterns, in which case this node has no
  // rank of its own.
  if (nodes_[node].rank == noRank) return std::nullopt;
  return decodedRank(nodes_[node].rank);
}

int PatternTable::entryCount(std::string_view key) const {
  const auto found = counts_.find(text::nfc(key));
  return found == counts_.end() ? 0 : found->second;
}

// Gives 0 for an unknown key as well as for one without trie patterns; callers must treat 0 as no
// trie.
std::uint32_t PatternTable::root(std::string_view key) const {
  const auto found = roots_.find(text::nfc(key));
  return found == roots_.end() ? 0 : found->second;
}

// Baseline x86-64 has no population-count instruction; a clone for processors that do keeps
// the walk free of library calls. Only this file calls the clones: clang 14 gives their
// dispatcher a name that a call from another file does not find at link time.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("popcnt", "default")))
#endif
int PatternTable::bestRankWalk(std::uint32_t root, std::uint64_t left, std::uint64_t right) const {
  return bestRankInline(root, left, right);
}

int PatternTable::bestRank(std::uint32_t root, std::uint64_t left, std::uint64_t right) const {
  return bestRankWalk(root, left, right);
}

// The centre stands at index 10 of context, so the ten entries before it must be readable whatever
// length says. Each side packs six bits per symbol, nearest to the centre lowest: context[9] fills
// bits 0 to 5 of left, context[8] bits 6 to 11. Places on the right beyond length count as
// endSymbol.
int PatternTable::bestRank(std::uint32_t root, const std::uint8_t* context, int length) const {
  constexpr int centre = 10;
  // Everything from endSymbol up becomes endSymbol, so that no value spills into its neighbour's
  // bits.
  const auto packed = [](std::uint8_t s) -> std::uint64_t { return s < endSymbol ? s : endSymbol; };
  std::uint64_t left = 0, right = 0;
  for (int k = 0; k < centre; ++k) left |= packed(context[centre - 1 - k]) << 6 * k;
  for (int k = 0; k < centre; ++k) right |= packed(centre + 1 + k < length ? context[centre + 1 + k] : endSymbol) << 6 * k;
  return bestRankWalk(root, left, right);
}

namespace {

// The binary form: a header, the nodes as they are in memory, then the keys and the patterns
// no context can match. Little-endian, like every machine the program is built for.
constexpr char binaryMagic[8] = {'D', 'o', 't', 'a', 'r', 'u', 'P', 'T'};
// load accepts this number alone, so it has to change with the layout of Node, the symbol numbers
// or the order of the fields.
constexpr std::uint32_t binaryVersion = 2;

// 32 bytes without padding, so in a mapped file the nodes behind it start at a multiple of 8, as
// their 64-bit bitmaps need.
struct BinaryHeader {
  char magic[8];
  std::uint32_t version, size, nodeCount, keyCount, unmatchableCount, reserved;
};

// Without the library call baseline x86-64 makes of __builtin_popcountll: the load checks
// every node once.
int bitCount(std::uint64_t x) {
  // Counts in pairs, then in fours, then in bytes, and the multiplication sums the bytes into the
  // top one. 0xFF turns into 0xAA, 0x44 and 0x08, and the result is 8.
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

template <typename T>
void put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putText(std::string& out, std::string_view text) {
  put(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

// Reads the binary form front to back; any read past its end fails the whole load.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  bool get(T& value) {
    // at_ never passes the end, so the subtraction cannot wrap.
    if (bytes_.size() - at_ < sizeof value) return false;
    // Copied rather than cast, since a value after a text of arbitrary length may be unaligned.
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  // out is a view into the input, so whatever must outlive the input has to be copied, as load
  // does with the keys.
  bool getBytes(std::size_t n, std::string_view& out) {
    if (bytes_.size() - at_ < n) return false;
    out = bytes_.substr(at_, n);
    at_ += n;
    return true;
  }
  bool getText(std::string_view& out) {
    std::uint32_t n;
    return get(n) && getBytes(n, out);
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::string PatternTable::toBinary() const {
  std::string out;
  BinaryHeader header{};
  std::memcpy(header.magic, binaryMagic, sizeof binaryMagic);
  header.version = binaryVersion;
  header.nodeCount = nodeCount_;
  header.keyCount = static_cast<std::uint32_t>(counts_.size());
  header.unmatchableCount = static_cast<std::uint32_t>(unmatchable_.size());
  put(out, header);
  out.append(reinterpret_cast<const char*>(nodes_), std::size_t{nodeCount_} * sizeof(Node));
  for (const auto& [key, count] : counts_) {
    putText(out, key);
    put(out, static_cast<std::int32_t>(count));
    // A key without a trie is written with root 0, which load leaves out of roots_ again.
    const auto found = roots_.find(key);
    put(out, found == roots_.end() ? std::uint32_t{0} : found->second);
  }
  // Sorted, so that the same table always gives the same bytes.
  const std::map<std::string, int> unmatchable(unmatchable_.begin(), unmatchable_.end());
  for (const auto& [pattern, rankValue] : unmatchable) {
    putText(out, pattern);
    put(out, static_cast<std::int32_t>(rankValue));
  }
  // The total is known only now, so it is patched into the header; load compares it with the real
  // length and so notices a truncated file.
  const auto size = static_cast<std::uint32_t>(out.size());
  std::memcpy(out.data() + offsetof(BinaryHeader, size), &size, sizeof size);
  return out;
}

std::optional<PatternTable> PatternTable::fromBinary(std::string_view bytes) { return load(bytes, nullptr); }

std::optional<PatternTable> PatternTable::mapBinary(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  void* mapped = MAP_FAILED;
  // An empty file cannot be mapped; it leaves MAP_FAILED in place and fails below.
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return std::nullopt;
  const auto size = static_cast<std::size_t>(info.st_size);
  // The mapping outlives the closed descriptor. Its owner exists before load runs, so a rejected
  // file is unmapped as well.
  const std::shared_ptr<const void> storage(mapped, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  return load(std::string_view(static_cast<const char*>(mapped), size), storage);
}

// With storage, the nodes stay in the bytes (which it keeps, aligned as mapped); else they are copied.
std::optional<PatternTable> PatternTable::load(std::string_view bytes, std::shared_ptr<const void> storage) {
  BinaryReader reader(bytes);
  BinaryHeader header;
  // Bounding the node count by the input's size also keeps a damaged header from causing a huge
  // allocation below.
  if (!reader.get(header) || std::memcmp(header.magic, binaryMagic, sizeof binaryMagic) != 0 ||
      header.version != binaryVersion || header.size != bytes.size() || header.nodeCount == 0 ||
      header.nodeCount > bytes.size() / sizeof(Node))
    return std::nullopt;
  PatternTable table;
  std::string_view raw;
  if (!reader.getBytes(std::size_t{header.nodeCount} * sizeof(Node), raw)) return std::nullopt;
  if (storage) {
    table.storage_ = std::move(storage);
    table.nodes_ = reinterpret_cast<const Node*>(raw.data());
    table.nodeCount_ = header.nodeCount;
  } else {
    // These bytes belong to the caller and may be unaligned, so the nodes move into a vector of
    // the table's own.
    std::vector<Node> nodes(header.nodeCount);
    std::memcpy(nodes.data(), raw.data(), raw.size());
    table.setNodes(std::move(nodes));
  }
  // Every child a walk can reach must be a node: a damaged file fails here, never in a walk.
  constexpr std::uint64_t symbolBits = (std::uint64_t{1} << (centreSymbol + 1)) - 1;
  // The sum is taken in 64 bits: a firstChild of 0xFFFFFFFF plus 2 stays above any node count
  // instead of wrapping to 1.
  for (const Node& n : std::span(table.nodes_, table.nodeCount_))
    if ((n.children & ~symbolBits) != 0 ||
        std::uint64_t{n.firstChild} + bitCount(n.children) > header.nodeCount)
      return std::nullopt;
  for (std::uint32_t i = 0; i < header.keyCount; ++i) {
    std::string_view key;
    std::int32_t count;
    std::uint32_t root;
    if (!reader.getText(key) || !reader.get(count) || !reader.get(root) || root >= header.nodeCount)
      return std::nullopt;
    table.counts_.emplace(std::string(key), count);
    if (root != 0) table.roots_.emplace(std::string(key), root);
  }
  for (std::uint32_t i = 0; i < header.unmatchableCount; ++i) {
    std::string_view pattern;
    std::int32_t rankValue;
    if (!reader.getText(pattern) || !reader.get(rankValue)) return std::nullopt;
    table.unmatchable_.emplace(std::string(pattern), rankValue);
  }
  // Bytes left over mean that the counts and the contents disagree.
  if (!reader.atEnd()) return std::nullopt;
  return table;
}

std::unique_ptr<const PatternTable> PatternTable::load(const std::vector<std::filesystem::path>& candidates,
                                                      std::string& error) {
  std::optional<PatternTable> loaded;
  // Leaves an accepted table in loaded, from where the return statement takes it; a rejected file
  // leaves loaded empty.
  const auto map = [&](const std::filesystem::path& file) {
    loaded = mapBinary(file);
    return loaded.has_value();
  };
  if (!DataFolder::open(candidates, binaryName, map, error)) return nullptr;
  return std::make_unique<const PatternTable>(std::move(*loaded));
}

const PatternTable& PatternTable::shared() {
  // Loaded once, on the first call, and shared from then on; simultaneous first calls wait for the
  // one that loads. The dereference below needs DataFolder::stop not to return.
  static const std::unique_ptr<const PatternTable> table = [] {
    std::string error;
    auto loaded = load(DataFolder::candidates(), error);
    if (!loaded) DataFolder::stop(error);
    return loaded;
  }();
  return *table;
}

}  // namespace dotaru
