#include "DotaruCore/WordFrequencies.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DotaruCore/DataFolder.h"
#include "DotaruCore/Deasciifier.h"
#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

constexpr char binaryMagic[8] = {'D', 'O', 'T', 'A', 'R', 'U', 'W', 'F'};
constexpr std::uint32_t binaryVersion = 1;

struct BinaryHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t recordCount;
  std::uint32_t blobSize;
  std::uint32_t size;  // of the whole file
};
static_assert(sizeof(BinaryHeader) == 24);

std::uint32_t parseCount(std::string_view text) {
  if (text.empty() || text.size() > 9) return 0;
  std::uint32_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return n;
}

}  // namespace

WordFrequencies WordFrequencies::fromTsv(std::string_view tsv) {
  // key -> word -> count
  std::map<std::string, std::map<std::string, std::uint64_t>, std::less<>> grouped;
  while (!tsv.empty()) {
    const std::size_t end = std::min(tsv.find('\n'), tsv.size());
    std::string_view line = tsv.substr(0, end);
    tsv.remove_prefix(std::min(end + 1, tsv.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab > 255 || !text::isValidUtf8(line)) continue;
    const std::uint32_t n = parseCount(line.substr(tab + 1));
    if (n == 0) continue;
    const std::string_view word = line.substr(0, tab);
    grouped[Deasciifier::asciify(word)][std::string(word)] += n;
  }

  std::vector<Record> records;
  std::string blob;
  for (const auto& [key, words] : grouped) {
    if (key.size() > 255) continue;
    const auto keyOffset = static_cast<std::uint32_t>(blob.size());
    blob += key;
    std::vector<std::pair<std::string_view, std::uint64_t>> sorted(words.begin(), words.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [word, n] : sorted) {
      records.push_back({keyOffset, static_cast<std::uint32_t>(blob.size()),
                         static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX)),
                         static_cast<std::uint8_t>(key.size()), static_cast<std::uint8_t>(word.size()), 0});
      blob += word;
    }
  }
  BinaryHeader header{};
  std::memcpy(header.magic, binaryMagic, sizeof binaryMagic);
  header.version = binaryVersion;
  header.recordCount = static_cast<std::uint32_t>(records.size());
  header.blobSize = static_cast<std::uint32_t>(blob.size());
  header.size = static_cast<std::uint32_t>(sizeof header + records.size() * sizeof(Record) + blob.size());
  auto bytes = std::make_shared<std::string>();
  bytes->append(reinterpret_cast<const char*>(&header), sizeof header);
  bytes->append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
  bytes->append(blob);
  const std::string_view view(*bytes);
  return *load(view, std::move(bytes));
}

std::string WordFrequencies::toBinary() const {
  if (!records_) return fromTsv("").toBinary();
  const char* start = reinterpret_cast<const char*>(records_) - sizeof(BinaryHeader);
  return std::string(start, sizeof(BinaryHeader) + count_ * sizeof(Record) + blobSize_);
}

std::optional<WordFrequencies> WordFrequencies::fromBinary(std::string_view bytes) {
  auto copy = std::make_shared<std::string>(bytes);
  const std::string_view view(*copy);
  return load(view, std::move(copy));
}

std::optional<WordFrequencies> WordFrequencies::mapBinary(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  void* mapped = MAP_FAILED;
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return std::nullopt;
  const auto size = static_cast<std::size_t>(info.st_size);
  const std::shared_ptr<const void> storage(mapped, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  return load(std::string_view(static_cast<const char*>(mapped), size), storage);
}

// The records stay in the bytes, which storage keeps (aligned: mapped, or a heap string).
std::optional<WordFrequencies> WordFrequencies::load(std::string_view bytes, std::shared_ptr<const void> storage) {
  BinaryHeader header;
  if (bytes.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, binaryMagic, sizeof binaryMagic) != 0 || header.version != binaryVersion ||
      header.size != bytes.size() ||
      std::uint64_t{header.recordCount} * sizeof(Record) + header.blobSize + sizeof header != bytes.size() ||
      reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(Record) != 0)
    return std::nullopt;
  WordFrequencies list;
  list.storage_ = std::move(storage);
  list.records_ = reinterpret_cast<const Record*>(bytes.data() + sizeof header);
  list.count_ = header.recordCount;
  list.blob_ = bytes.data() + sizeof header + std::size_t{header.recordCount} * sizeof(Record);
  list.blobSize_ = header.blobSize;
  // Every record must lie in the blob and the keys be in order: a damaged file fails here, never
  // in a lookup.
  std::string_view previous;
  for (const Record& r : std::span(list.records_, list.count_)) {
    if (std::uint64_t{r.keyOffset} + r.keyLength > list.blobSize_ ||
        std::uint64_t{r.wordOffset} + r.wordLength > list.blobSize_)
      return std::nullopt;
    const std::string_view k = list.key(r);
    if (k < previous) return std::nullopt;
    previous = k;
  }
  return list;
}

std::unique_ptr<const WordFrequencies> WordFrequencies::load(const std::vector<std::filesystem::path>& candidates,
                                                             std::string& error) {
  std::optional<WordFrequencies> loaded;
  const auto map = [&](const std::filesystem::path& file) {
    loaded = mapBinary(file);
    return loaded.has_value();
  };
  if (!DataFolder::open(candidates, binaryName, map, error)) return nullptr;
  return std::make_unique<const WordFrequencies>(std::move(*loaded));
}

std::span<const WordFrequencies::Record> WordFrequencies::recordsOf(std::string_view k) const {
  const std::span<const Record> all(records_, count_);
  const auto range = std::equal_range(all.begin(), all.end(), k, [this](const auto& a, const auto& b) {
    if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Record>) return key(a) < b;
    else return a < key(b);
  });
  return {range.first, range.second};
}

void WordFrequencies::variants(std::string_view k, std::vector<Variant>& out) const {
  for (const Record& r : recordsOf(k)) out.push_back({word(r), r.count});
}

std::uint32_t WordFrequencies::count(std::string_view w) const {
  for (const Record& r : recordsOf(Deasciifier::asciify(w)))
    if (word(r) == w) return r.count;
  return 0;
}

}  // namespace dotaru
