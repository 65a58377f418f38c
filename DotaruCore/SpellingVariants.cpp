#include "DotaruCore/SpellingVariants.h"

#include <unordered_map>

#include "DotaruCore/Combinations.h"
#include "DotaruCore/Text.h"

namespace dotaru::SpellingVariants {
namespace {

// Each letter to its partner with or without the accent.
const std::unordered_map<char32_t, std::string>& flipMap() {
  static const std::unordered_map<char32_t, std::string> map = [] {
    const char32_t pairs[][2] = {{U'c', U'ç'}, {U'g', U'ğ'}, {U'ı', U'i'}, {U'o', U'ö'}, {U's', U'ş'}, {U'u', U'ü'},
                                 {U'C', U'Ç'}, {U'G', U'Ğ'}, {U'I', U'İ'}, {U'O', U'Ö'}, {U'S', U'Ş'}, {U'U', U'Ü'}};
    std::unordered_map<char32_t, std::string> m;
    for (const auto& [a, b] : pairs) {
      // Appending to a fresh entry acts as assignment, since no letter occurs in two pairs.
      text::appendUtf8(m[a], b);
      text::appendUtf8(m[b], a);
    }
    return m;
  }();
  return map;
}

// The partner of a character, or null. Characters compare under canonical equivalence, so a
// decomposed ş flips too.
const std::string* partner(std::string_view character) {
  const auto& map = flipMap();
  const auto it = map.find(text::singleScalar(character));
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

std::vector<std::string> variants(std::string_view of, int limit) {
  const std::vector<std::string> characters = text::characters(text::sanitizeUtf8(of));
  std::vector<std::size_t> flippable;
  std::vector<const std::string*> partners;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (const std::string* p = partner(characters[i])) {
      flippable.push_back(i);
      partners.push_back(p);
    }
  }
  std::vector<std::string> result;
  const std::size_t n = flippable.size();
  // Tested before the cast below, which would turn a negative limit into a huge one.
  if (limit <= 0 || n == 0) return result;
  const auto wanted = static_cast<std::size_t>(limit);

  // Points into characters and the static map, neither of which changes, so text is copied only
  // into the finished word.
  std::vector<const std::string*> built(characters.size());
  // For "su", k = 1 gives "şu" and "sü", then k = 2 gives "şü".
  for (std::size_t k = 1; k <= n; ++k) {
    std::vector<std::size_t> combination(k);
    for (std::size_t j = 0; j < k; ++j) combination[j] = j;
    do {
      for (std::size_t i = 0; i < characters.size(); ++i) built[i] = &characters[i];
      for (std::size_t j : combination) built[flippable[j]] = partners[j];
      std::string& word = result.emplace_back();
      for (const std::string* c : built) word += *c;
      if (result.size() == wanted) return result;
    } while (nextCombination(combination, n));
  }
  return result;
}

std::vector<std::size_t> changedOffsets(std::string_view from, std::string_view to) {
  const std::vector<std::string> a = text::characters(text::sanitizeUtf8(from));
  const std::vector<std::string> b = text::characters(text::sanitizeUtf8(to));
  std::vector<std::size_t> offsets;
  // Equal bytes skip the composing; characters that differ only in how they are composed do not
  // count as changed.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i] && text::nfc(a[i]) != text::nfc(b[i])) offsets.push_back(i);
  return offsets;
}

}  // namespace dotaru::SpellingVariants
