#include "DotaruCore/PatternTable.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

constexpr unsigned char kCentre = 'X';
// Marks patterns without a centre; no context byte is ever 0x01, so they never match.
constexpr char kNoCentre = '\x01';

std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string firstCharacter(std::string_view s) {
  std::vector<std::size_t> ends;
  // Only the first character matters; segmenting a short prefix is enough.
  text::characterEnds(s.substr(0, std::min<std::size_t>(s.size(), 64)), ends);
  return std::string(s.substr(0, ends.empty() ? 0 : ends.front()));
}

std::filesystem::path executableDir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

[[noreturn]] void stop(std::string_view message) {
  std::cerr << message << std::endl;
  std::exit(1);
}

}  // namespace

PatternTable::PatternTable() {
  nodes_.resize(1);  // node 0 stands for "none"
  edgeKeys_.assign(1024, 0);
  edgeChildren_.assign(1024, 0);
  edgeShift_ = 64 - 10;
}

PatternTable::PatternTable(std::string_view tsvInput) : PatternTable() {
  const std::string tsv = text::sanitizeUtf8(tsvInput);
  for (std::string_view line : split(tsv, '\n')) {
    // A carriage return before the line feed belongs to the line end.
    if (!line.empty() && line.back() == '\r' && line.data() + line.size() < tsv.data() + tsv.size())
      line.remove_suffix(1);
    if (line.empty() || firstCharacter(line) == "#") continue;
    const auto fields = split(line, '\t');
    if (fields.size() != 3 || fields[0].empty()) continue;
    add(text::nfc(firstCharacter(fields[0])), fields[1], fields[2] == "1");
  }
  nodes_.shrink_to_fit();
}

void PatternTable::add(std::string_view key, std::string_view pattern, bool positive) {
  const int magnitude = ++counts_[std::string(key)];
  auto found = roots_.find(key);
  if (found == roots_.end()) found = roots_.emplace(std::string(key), newNode()).first;
  std::uint32_t node = found->second;
  for (unsigned char byte : trieKey(pattern)) node = addChild(node, byte);
  if (nodes_[node].rank != 0) return;  // the first occurrence of a pattern wins
  nodes_[node].rank = positive ? magnitude : -magnitude;
}

std::string PatternTable::trieKey(std::string_view patternInput) {
  const std::string pattern = text::nfc(patternInput);
  const std::size_t centre = pattern.find(static_cast<char>(kCentre));
  if (centre == std::string::npos) return kNoCentre + pattern;
  std::string key(pattern.rbegin() + static_cast<std::ptrdiff_t>(pattern.size() - centre), pattern.rend());
  key.append(pattern, centre, std::string::npos);
  return key;
}

std::uint32_t PatternTable::newNode() {
  nodes_.emplace_back();
  return static_cast<std::uint32_t>(nodes_.size() - 1);
}

std::uint32_t PatternTable::child(std::uint32_t node, unsigned char byte) const {
  if (byte == kCentre) return nodes_[node].centreChild;
  const std::uint64_t key = ((static_cast<std::uint64_t>(node) << 8) | byte) + 1;
  const std::size_t mask = edgeKeys_.size() - 1;
  for (std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> edgeShift_;; slot = (slot + 1) & mask) {
    const std::uint64_t k = edgeKeys_[slot];
    if (k == key) return edgeChildren_[slot];
    if (k == 0) return 0;
  }
}

std::uint32_t PatternTable::addChild(std::uint32_t node, unsigned char byte) {
  if (byte == kCentre) {
    if (nodes_[node].centreChild == 0) {
      const std::uint32_t created = newNode();
      nodes_[node].centreChild = created;
    }
    return nodes_[node].centreChild;
  }
  if (const std::uint32_t existing = child(node, byte)) return existing;
  if ((edgeCount_ + 1) * 4 > edgeKeys_.size() * 3) growEdges();
  const std::uint32_t created = newNode();
  const std::uint64_t key = ((static_cast<std::uint64_t>(node) << 8) | byte) + 1;
  const std::size_t mask = edgeKeys_.size() - 1;
  std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> edgeShift_;
  while (edgeKeys_[slot] != 0) slot = (slot + 1) & mask;
  edgeKeys_[slot] = key;
  edgeChildren_[slot] = created;
  ++edgeCount_;
  return created;
}

void PatternTable::growEdges() {
  std::vector<std::uint64_t> keys(edgeKeys_.size() * 2, 0);
  std::vector<std::uint32_t> children(keys.size(), 0);
  --edgeShift_;
  const std::size_t mask = keys.size() - 1;
  for (std::size_t i = 0; i < edgeKeys_.size(); ++i) {
    if (edgeKeys_[i] == 0) continue;
    std::size_t slot = (edgeKeys_[i] * 0x9E3779B97F4A7C15ull) >> edgeShift_;
    while (keys[slot] != 0) slot = (slot + 1) & mask;
    keys[slot] = edgeKeys_[i];
    children[slot] = edgeChildren_[i];
  }
  edgeKeys_.swap(keys);
  edgeChildren_.swap(children);
}

std::optional<int> PatternTable::rank(std::string_view key, std::string_view pattern) const {
  std::uint32_t node = root(key);
  if (node == 0) return std::nullopt;
  for (unsigned char byte : trieKey(pattern)) {
    node = child(node, byte);
    if (node == 0) return std::nullopt;
  }
  if (nodes_[node].rank == 0) return std::nullopt;
  return nodes_[node].rank;
}

int PatternTable::entryCount(std::string_view key) const {
  const auto found = counts_.find(text::nfc(key));
  return found == counts_.end() ? 0 : found->second;
}

std::uint32_t PatternTable::root(std::string_view key) const {
  const auto found = roots_.find(text::nfc(key));
  return found == roots_.end() ? 0 : found->second;
}

int PatternTable::bestRank(std::uint32_t root, const char* context, int length) const {
  int best = 0;
  int bestMagnitude = INT_MAX;
  const auto consider = [&](int rank) {
    const int magnitude = rank < 0 ? -rank : rank;
    if (rank != 0 && magnitude < bestMagnitude) {
      best = rank;
      bestMagnitude = magnitude;
    }
  };
  std::uint32_t left = root;
  for (int taken = 0; left != 0; ++taken) {
    // left: the pieces starting at 10 - taken, walked out from the centre
    if (const std::uint32_t centre = nodes_[left].centreChild) {
      consider(nodes_[centre].rank);
      std::uint32_t right = centre;
      for (int end = 11; end < length; ++end) {
        right = child(right, static_cast<unsigned char>(context[end]));
        if (right == 0) break;
        consider(nodes_[right].rank);
      }
    }
    if (taken == 10) break;
    left = child(left, static_cast<unsigned char>(context[9 - taken]));
  }
  return best;
}

std::vector<std::filesystem::path> PatternTable::bundleCandidates(const std::filesystem::path& executableDir) {
  return {
      executableDir / ".." / DOTARU_INSTALL_DATA_DIR / bundleName,
      executableDir / bundleName,
      std::filesystem::path(DOTARU_BUILD_BUNDLE_DIR),
  };
}

std::optional<std::filesystem::path> PatternTable::locateBundle(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> PatternTable::readResource(const std::filesystem::path& bundle) {
  std::ifstream in(bundle / resourceName, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) return std::nullopt;
  std::string tsv = std::move(contents).str();
  if (!text::isValidUtf8(tsv)) return std::nullopt;
  return tsv;
}

PatternTable PatternTable::loadOrStop(const std::vector<std::filesystem::path>& candidates) {
  const auto bundle = locateBundle(candidates);
  if (!bundle) stop(missingBundleMessage);
  const auto tsv = readResource(*bundle);
  if (!tsv) stop(missingResourceMessage);
  return PatternTable(*tsv);
}

const PatternTable& PatternTable::shared() {
  static const PatternTable table = loadOrStop(bundleCandidates(executableDir()));
  return table;
}

}  // namespace dotaru
