#include "DotaruCore/WordChooser.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "DotaruCore/Combinations.h"
#include "DotaruCore/Text.h"
#include "DotaruCore/TokenFilter.h"

namespace dotaru {
namespace {

// The other form of a letter the deasciifier decides, or 0.
char32_t partner(char32_t c) {
  switch (c) {
    case U'c': return U'ç'; case U'ç': return U'c';
    case U'g': return U'ğ'; case U'ğ': return U'g';
    case U'i': return U'ı'; case U'ı': return U'i';
    case U'o': return U'ö'; case U'ö': return U'o';
    case U's': return U'ş'; case U'ş': return U's';
    case U'u': return U'ü'; case U'ü': return U'u';
    case U'C': return U'Ç'; case U'Ç': return U'C';
    case U'G': return U'Ğ'; case U'Ğ': return U'G';
    case U'I': return U'İ'; case U'İ': return U'I';
    case U'O': return U'Ö'; case U'Ö': return U'O';
    case U'S': return U'Ş'; case U'Ş': return U'S';
    case U'U': return U'Ü'; case U'Ü': return U'U';
    default: return 0;
  }
}

bool isDecidedAscii(char32_t c) { return c < 0x80 && partner(c) != 0; }

bool isApostrophe(char32_t c) { return c == U'\'' || c == U'’' || c == U'ʼ'; }

bool isLetter(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return c != U'ʼ' && text::isAlphabetic(c);
}

bool isMark(char32_t c) {
  if (c < 0x300) return false;
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}


// Lower case under Turkish rules, one scalar to one.
char32_t lowerTurkish(char32_t c) {
  if (c == U'I') return U'ı';
  if (c == U'İ') return U'i';
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

bool isUpper(char32_t c) { return c < 0x80 ? (c >= 'A' && c <= 'Z') : u_isupper(static_cast<UChar32>(c)); }
bool isLower(char32_t c) { return c < 0x80 ? (c >= 'a' && c <= 'z') : u_islower(static_cast<UChar32>(c)); }

// ç ğ ı ö ş ü to c g i o s u.
char32_t fold(char32_t c) {
  const char32_t p = partner(c);
  return p != 0 && p < 0x80 ? p : c;
}

void appendUtf8(std::string& out, const char32_t* s, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) text::appendUtf8(out, s[i]);
}

bool isAcronym(const char32_t* typed, std::size_t length, std::size_t longest) {
  if (length > longest) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (!isUpper(typed[i])) return false;
  return true;
}

bool isVowel(char32_t c) {
  switch (lowerTurkish(c)) {
    case U'a': case U'e': case U'ı': case U'i': case U'o': case U'ö': case U'u': case U'ü': return true;
    default: return false;
  }
}

// don't, it's, I'm: an apostrophe, then letters and no vowel. A Turkish suffix has a vowel.
bool endsAnEnglishContraction(const std::u32string& t, std::size_t end) {
  if (end + 1 >= t.size() || !isApostrophe(t[end])) return false;
  std::size_t i = end + 1;
  for (; i < t.size() && isLetter(t[i]); ++i)
    if (isVowel(t[i])) return false;
  return i > end + 1;
}

bool isCamelCase(const char32_t* typed, std::size_t length) {
  for (std::size_t i = 1; i < length; ++i)
    if (isLower(typed[i - 1]) && isUpper(typed[i])) return true;
  return false;
}

}  // namespace

WordChooser::WordChooser(const WordCheck& turkish, const WordCheck* english, const WordFrequencies* frequencies)
    : WordChooser(turkish, english, frequencies, Rules{}) {}

WordChooser::WordChooser(const WordCheck& turkish, const WordCheck* english, const WordFrequencies* frequencies,
                         Rules rules)
    : turkish_(turkish), english_(english), frequencies_(frequencies), rules_(rules) {}

std::string WordChooser::finish(std::string_view typed, std::string_view decided, const WordSet& ignored,
                                const SpellingMap& spellings) const {
  const std::string key = TokenFilter::spellingKey(typed);
  if (ignored.contains(key)) return std::string(typed);
  if (const auto it = spellings.find(key); it != spellings.end()) return it->second;
  return choose(typed, decided);
}

std::string WordChooser::choose(std::string_view typed, std::string_view decided) const {
  std::u32string t;
  std::u32string word;
  for (std::size_t i = 0; i < typed.size();) t.push_back(text::decodeScalar(typed, i));
  for (std::size_t i = 0; i < decided.size();) word.push_back(text::decodeScalar(decided, i));
  if (t.size() != word.size()) return std::string(decided);
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] != word[i] && !(isDecidedAscii(t[i]) && partner(t[i]) == word[i])) return std::string(decided);

  std::vector<std::size_t> flippable;
  bool changed = false;
  for (std::size_t begin = 0; begin < t.size();) {
    if (!isLetter(t[begin])) { ++begin; continue; }
    std::size_t end = begin;
    while (end < t.size() && isLetter(t[end])) ++end;
    // Whatever stands before the apostrophe (a word, a digit, an ellipsis), the letters after it
    // are a suffix: no dictionary knows "yı" alone.
    const bool suffix = begin >= 2 && isApostrophe(t[begin - 1]);
    if (!suffix && endsAnEnglishContraction(t, end)) {
      std::copy(t.begin() + static_cast<std::ptrdiff_t>(begin), t.begin() + static_cast<std::ptrdiff_t>(end),
                word.begin() + static_cast<std::ptrdiff_t>(begin));
      changed = true;
    } else if (!suffix && end - begin >= 2) {
      flippable.clear();
      for (std::size_t i = begin; i < end; ++i)
        if (isDecidedAscii(t[i]) && !(i + 1 < t.size() && isMark(t[i + 1]))) flippable.push_back(i - begin);
      if (!flippable.empty()) {
        const std::u32string before = word.substr(begin, end - begin);
        chooseRun(t.data() + begin, word.data() + begin, flippable, end - begin);
        changed |= word.compare(begin, end - begin, before) != 0;
      }
    }
    begin = end;
  }
  if (!changed) return std::string(decided);
  std::string out;
  appendUtf8(out, word.data(), word.size());
  return out;
}

bool WordChooser::accepts(const WordCheck& check, const char32_t* word, std::size_t length) const {
  utf8_.clear();
  appendUtf8(utf8_, word, length);
  ++lookups_;
  return check.accepts(utf8_);
}

std::uint32_t WordChooser::frequency(const char32_t* word, std::size_t length) const {
  if (!frequencies_) return 0;
  utf8_.clear();
  for (std::size_t i = 0; i < length; ++i) text::appendUtf8(utf8_, lowerTurkish(word[i]));
  return frequencies_->count(utf8_);
}

bool WordChooser::isTurkish(const char32_t* word, std::size_t length) const {
  return frequency(word, length) > 0 || accepts(turkish_, word, length);
}

bool WordChooser::partsAreTurkish(const char32_t* typed, const char32_t* word, std::size_t length) const {
  std::size_t from = 0;
  for (std::size_t i = 1; i <= length; ++i) {
    if (i < length && !(isLower(word[i - 1]) && isUpper(word[i]))) continue;
    // The dictionary only (the list holds the English of key names too), and no part English as
    // typed: Alt and Tab are Turkish words as well.
    const std::size_t n = i - from;
    if (n < 2 || !accepts(turkish_, word + from, n) || (english_ && accepts(*english_, typed + from, n)))
      return false;
    from = i;
  }
  return true;
}

void WordChooser::chooseRun(const char32_t* typed, char32_t* word, const std::vector<std::size_t>& flippable,
                            std::size_t length) const {
  // The list's lower-case words cannot tell POSIX from POSİX: an acronym has the dictionary only.
  if (isAcronym(typed, length, rules_.longestAcronym)) {
    if (!accepts(turkish_, word, length)) std::copy(typed, typed + length, word);
    return;
  }
  if (frequentVariant(typed, word, flippable, length)) return;
  if (isTurkish(word, length)) return;
  const bool typedIsDecided = std::equal(typed, typed + length, word);
  if (isCamelCase(typed, length) && partsAreTurkish(typed, word, length)) return;  // two words run together
  if (isCamelCase(typed, length) ||
      (english_ && accepts(*english_, typed, length) && (typedIsDecided || !isTurkish(typed, length)))) {
    std::copy(typed, typed + length, word);
    return;
  }

  // The Turkish variants nearest the decided word: one letter changed, then two, then three.
  std::u32string variant(word, length);
  std::u32string best;
  std::uint32_t bestCount = 0;
  int budget = rules_.maxLookups;
  const std::size_t n = flippable.size();
  for (std::size_t k = 1; k <= n && k <= static_cast<std::size_t>(rules_.maxChangedLetters) && best.empty(); ++k) {
    std::vector<std::size_t> combination(k);
    for (std::size_t j = 0; j < k; ++j) combination[j] = j;
    do {
      if (budget-- <= 0) break;
      for (const std::size_t j : combination) variant[flippable[j]] = partner(word[flippable[j]]);
      const std::uint32_t count = frequency(variant.data(), length);
      if ((count > 0 || accepts(turkish_, variant.data(), length)) && (best.empty() || count > bestCount)) {
        best = variant;
        bestCount = count;
      }
      for (const std::size_t j : combination) variant[flippable[j]] = word[flippable[j]];
    } while (nextCombination(combination, n));
  }
  if (!best.empty()) std::copy(best.begin(), best.end(), word);
}

bool WordChooser::frequentVariant(const char32_t* typed, char32_t* word, const std::vector<std::size_t>& flippable,
                                  std::size_t length) const {
  if (!frequencies_) return false;
  std::u32string lower(word, length);
  for (char32_t& c : lower) c = lowerTurkish(c);
  std::string key;
  for (const char32_t c : lower) text::appendUtf8(key, fold(c));
  variants_.clear();
  frequencies_->variants(key, variants_);
  if (variants_.empty()) return false;

  utf8_.clear();
  appendUtf8(utf8_, lower.data(), lower.size());
  std::uint32_t decidedCount = 0;
  const WordFrequencies::Variant* best = nullptr;
  std::u32string candidate;
  std::u32string bestWord;
  for (const auto& v : variants_) {
    if (v.word == utf8_) { decidedCount = v.count; continue; }
    if (best && v.count <= best->count) continue;  // most frequent first: the rest are rarer
    // The variant's letters at the decided positions, in the word's case; it must agree with the
    // word everywhere else.
    candidate.assign(word, length);
    std::size_t i = 0, position = 0;
    bool fits = true;
    for (std::size_t next = 0; fits && i < v.word.size(); ++position) {
      const char32_t c = text::decodeScalar(v.word, i);
      if (position >= length) { fits = false; break; }
      const bool decidable = next < flippable.size() && flippable[next] == position;
      if (decidable) {
        ++next;
        const char32_t ascii = typed[position];
        if (lowerTurkish(ascii) == c) candidate[position] = ascii;
        else if (lowerTurkish(partner(ascii)) == c) candidate[position] = partner(ascii);
        else fits = false;
      } else {
        fits = lower[position] == c;
      }
    }
    if (!fits || position != length) continue;
    best = &v;
    bestWord = candidate;
  }
  if (!best || best->count < rules_.minCount) return false;
  // Both may be words (on and ön): against one the dictionary accepts, the list must be surer.
  if (best->count < std::uint64_t{rules_.minRatio} * decidedCount) return false;
  if ((best->count < rules_.minCountOverAccepted ||
       best->count < std::uint64_t{rules_.minRatioOverAccepted} * decidedCount) &&
      accepts(turkish_, word, length))
    return false;
  // The list holds English too (untranslated strings): it cannot tell "if" from "İf", so an
  // English word as typed (If, Install) keeps against a variant only the list knows.
  if (english_ && !std::equal(typed, typed + length, bestWord.data()) && accepts(*english_, typed, length) &&
      !accepts(turkish_, bestWord.data(), length))
    return false;
  std::copy(bestWord.begin(), bestWord.end(), word);
  return true;
}

}  // namespace dotaru
