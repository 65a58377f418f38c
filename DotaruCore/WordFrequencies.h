#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dotaru {

// How often Turkish words occur in a body of correctly spelled text: the word check's evidence
// for one of two spellings that differ only in the accents (önizleme over onizleme). Words are
// lower-cased under Turkish rules and grouped under their key, the word asciified, so that one
// lookup gives every variant of a word with its count.
//
// Made from "word<TAB>count" lines, laid out at build time (toBinary) and mapped from the data
// folder like the pattern table.
class WordFrequencies {
 public:
  // The source in the repository and the binary form in the data folder.
  static constexpr std::string_view resourceName = "turkish-word-frequencies.tsv";
  static constexpr std::string_view binaryName = "turkish-word-frequencies.bin";

  struct Variant {
    std::string_view word;  // lower-cased
    std::uint32_t count;
  };

  WordFrequencies() = default;
  // Lines "word<TAB>count"; malformed lines and words over 255 bytes are skipped, a word given
  // twice counts once with the sum.
  static WordFrequencies fromTsv(std::string_view tsv);

  std::string toBinary() const;
  // Nothing when the bytes are no list of this version (truncated, damaged, older).
  static std::optional<WordFrequencies> fromBinary(std::string_view bytes);
  static std::optional<WordFrequencies> mapBinary(const std::filesystem::path& file);
  // The list of the first candidate data folder that exists; null, with error saying why, when
  // the folder or its file is missing or damaged.
  static std::unique_ptr<const WordFrequencies> load(const std::vector<std::filesystem::path>& candidates,
                                                     std::string& error);

  // The words under a key (an asciified lower-case word), most frequent first; appended to out.
  void variants(std::string_view key, std::vector<Variant>& out) const;
  // How often a lower-cased word occurs; 0 when it is not in the list.
  std::uint32_t count(std::string_view word) const;
  std::size_t size() const { return count_; }

 private:
  // Sixteen bytes; sorted by key, then by count from the highest.
  struct Record {
    std::uint32_t keyOffset;
    std::uint32_t wordOffset;
    std::uint32_t count;
    std::uint8_t keyLength;
    std::uint8_t wordLength;
    std::uint16_t unused;
  };
  static_assert(sizeof(Record) == 16);

  static std::optional<WordFrequencies> load(std::string_view bytes, std::shared_ptr<const void> storage);
  std::span<const Record> recordsOf(std::string_view key) const;
  std::string_view key(const Record& r) const { return {blob_ + r.keyOffset, r.keyLength}; }
  std::string_view word(const Record& r) const { return {blob_ + r.wordOffset, r.wordLength}; }

  // Built, or lying in a mapped file; copies share it.
  std::shared_ptr<const void> storage_;
  const Record* records_ = nullptr;
  std::size_t count_ = 0;
  const char* blob_ = nullptr;
  std::size_t blobSize_ = 0;
};

}  // namespace dotaru
