/*
 * Turns the JSON text of a user dictionary into a DictionaryFile and back. Decoding parses the
 * text, checks the top level and the version, and only then reads the two collections through
 * helpers that throw at the first wrong type, so a caller gets a complete value or an exception.
 * Encoding checks nothing and writes the fields as they stand, the version included.
 */
#include "DotaruCore/DictionaryFile.h"

#include <limits>

#include "DotaruCore/BoundedJson.h"

namespace dotaru {
namespace {

using nlohmann::json;

// Never returns, so the readers can use their iterators right after a failed check without an else
// branch.
[[noreturn]] void fail(const std::string& message) { throw DictionaryFileDecodingError(message); }

std::string quoted(const std::string& name) { return BoundedJson::compact(json(name)); }

std::string found(const json& value) {
  // The number itself helps to find a 1.5 in the file.
  if (value.is_number()) return "number " + value.dump();
  return value.type_name();
}

std::int64_t readVersion(const json& top) {
  const auto member = top.find("version");
  if (member == top.end()) fail("member \"version\" is missing");
  if (!member->is_number_integer()) fail("member \"version\" must be an integer, found " + found(*member));
  // The parser stores non-negative integers as unsigned, so 9223372036854775808 gets this far;
  // converted to int64_t it would turn negative and slip past decode's test for newer versions.
  // Zero and negative versions are accepted.
  if (member->is_number_unsigned() &&
      member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    fail("member \"version\" is too large: " + member->dump());
  return member->get<std::int64_t>();
}

std::map<std::string, std::string> readSpellings(const json& top) {
  std::map<std::string, std::string> map;
  const auto member = top.find("spellings");
  if (member == top.end() || member->is_null()) return map;
  if (!member->is_object()) fail("member \"spellings\" must be an object, found " + found(*member));
  for (const auto& [typed, spelling] : member->items()) {
    if (!spelling.is_string())
      fail("member \"spellings\" \u2192 " + quoted(typed) + " must be a string, found " + found(spelling));
    map.emplace(typed, spelling.get<std::string>());
  }
  return map;
}

std::vector<std::string> readIgnoredWords(const json& top) {
  std::vector<std::string> words;
  const auto member = top.find("ignoredWords");
  if (member == top.end() || member->is_null()) return words;
  if (!member->is_array()) fail("member \"ignoredWords\" must be an array, found " + found(*member));
  for (const auto& word : *member) {
    // The list grows by one for each accepted item, so with two words read, a bad third one is
    // reported as item 3.
    if (!word.is_string())
      fail("member \"ignoredWords\" \u2192 item " + std::to_string(words.size() + 1) + " must be a string, found " +
           found(word));
    words.push_back(word.get<std::string>());
  }
  return words;
}

}  // namespace

DictionaryFileError::DictionaryFileError(std::int64_t version)
    : std::runtime_error("the file has format version " + std::to_string(version) +
                         ", written by a newer Dotaru; this one reads version " +
                         std::to_string(DictionaryFile::currentVersion) + " and older"),
      version_(version) {}

DictionaryFile DictionaryFile::decode(const std::string& data) {
  std::string error;
  const auto top = BoundedJson::parse(data, &error);
  if (!top) fail("not valid JSON: " + error);
  if (!top->is_object()) fail("the top level must be an object, found " + found(*top));
  DictionaryFile file;
  file.version = readVersion(*top);
  // Before the members: a newer version may have changed their shape, and is still newer.
  if (file.version > currentVersion) throw DictionaryFileError(file.version);
  file.spellings = readSpellings(*top);
  file.ignoredWords = readIgnoredWords(*top);
  return file;
}

std::string DictionaryFile::encoded() const {
  // nlohmann's objects are std::maps, so members come out sorted by name.
  const json file = {{"version", version}, {"spellings", spellings}, {"ignoredWords", ignoredWords}};
  // Letters outside ASCII are written unescaped. Bytes that are not valid UTF-8 become U+FFFD
  // instead of making dump throw, so such a string does not read back the same.
  return file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace dotaru
