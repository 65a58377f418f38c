#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace dotaru {

// A file that fails to read: not JSON, wrong shape or types. The message says what and where.
class DictionaryFileDecodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file written by a newer version of the program.
class DictionaryFileError : public std::runtime_error {
 public:
  enum class Kind { unsupportedVersion };
  explicit DictionaryFileError(std::int64_t version);
  Kind kind() const { return Kind::unsupportedVersion; }
  std::int64_t version() const { return version_; }

 private:
  std::int64_t version_;
};

// The user's dictionary as saved to and loaded from a JSON file.
struct DictionaryFile {
  static constexpr std::int64_t currentVersion = 1;

  std::int64_t version = currentVersion;
  std::map<std::string, std::string> spellings;  // typed side -> spelling
  std::vector<std::string> ignoredWords;

  // Reads any layout and member order and ignores other members; accepts a leading UTF-8 byte
  // order mark; of duplicate members the last counts. Throws DictionaryFileDecodingError, or
  // DictionaryFileError for a version above currentVersion whatever shape its other members have.
  static DictionaryFile decode(const std::string& data);
  // Pretty-printed JSON with every object's members sorted by name.
  std::string encoded() const;

  bool operator==(const DictionaryFile&) const = default;
};

}  // namespace dotaru
