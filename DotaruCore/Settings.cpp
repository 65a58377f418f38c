#include "DotaruCore/Settings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "DotaruCore/BoundedJson.h"
#include "DotaruCore/Text.h"
#include "DotaruCore/TokenFilter.h"
#include "DotaruCore/TypingEngine.h"

namespace dotaru {
namespace {

using nlohmann::json;

std::optional<json> storedJson(const KeyValueStore& store, std::string_view key) {
  const auto data = store.data(key);
  if (!data) return std::nullopt;
  return BoundedJson::parse(*data);
}

// All or nothing: one member that is not a string discards the whole map, so {"a":"x","b":1} loads
// as empty rather than as a alone. A missing value or one that is not an object gives an empty map
// too.
template <class Map>
Map stringMap(const std::optional<json>& value) {
  Map map;
  if (!value || !value->is_object()) return map;
  for (const auto& [name, member] : value->items()) {
    if (!member.is_string()) return {};
    map.emplace(name, member.template get<std::string>());
  }
  return map;
}

// Follows the same all-or-nothing rule for arrays. Stored words are turned into keys again while
// loading, so two that share a key become one entry.
WordSet wordSet(const std::optional<json>& value) {
  WordSet set;
  if (!value || !value->is_array()) return set;
  for (const auto& element : *value) {
    if (!element.is_string()) return {};
    set.insert(TokenFilter::spellingKey(element.get_ref<const std::string&>()));
  }
  return set;
}

std::vector<std::string> sortedWords(const WordSet& words) {
  // Composing once per word instead of once per comparison; ties (texts equal after composition)
  // fall back to their bytes so the order is always the same.
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(words.size());
  for (const auto& word : words) keyed.emplace_back(text::nfc(word), word);
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> sorted;
  sorted.reserve(keyed.size());
  for (auto& pair : keyed) sorted.push_back(std::move(pair.second));
  return sorted;
}

void write(KeyValueStore& store, std::string_view key, const json& value) {
  std::optional<std::string> encoded;
  try {
    encoded = BoundedJson::compact(value);
  } catch (const json::exception&) {
    // Leaves the key absent rather than holding something that no longer matches memory.
  }
  store.setData(key, std::move(encoded));
}

// A new snapshot built from a copy of the current one.
template <class T, class Change>
std::shared_ptr<const T> changed(const std::shared_ptr<const T>& current, Change change) {
  // Copies the whole container, so a change costs time in proportion to its size. The current
  // snapshot stays as it was for whoever holds it.
  auto copy = std::make_shared<T>(*current);
  change(*copy);
  return copy;
}

bool hasControlOrFormat(std::string_view s) {
  // decodeScalar moves i past what it read, which is why the loop has no increment.
  for (std::size_t i = 0; i < s.size();)
    if (text::isControlOrFormat(text::decodeScalar(s, i))) return true;
  return false;
}

}  // namespace

Settings::Settings(KeyValueStore& defaults) : defaults_(&defaults) {
  if (const auto stored = defaults.object(isOnKey))
    if (const bool* on = std::get_if<bool>(&*stored)) isOn_ = *on;
  if (const auto stored = defaults.object(checkWordsKey))
    if (const bool* on = std::get_if<bool>(&*stored)) checkWords_ = *on;
  enabledApps_ = std::make_shared<const AppMap>(stringMap<AppMap>(storedJson(defaults, enabledAppsKey)));
  ignoredWords_ = std::make_shared<const WordSet>(wordSet(storedJson(defaults, ignoredWordsKey)));
  spellings_ = std::make_shared<const SpellingMap>(stringMap<SpellingMap>(storedJson(defaults, spellingsKey)));
}

// Memory changes before the observers are told, so one that calls isOn() gets the new value, while
// the store still holds the previous one until the last line.
void Settings::setIsOn(bool on) {
  const bool differs = on != isOn_;
  isOn_ = on;
  if (differs) isOnObservers.notify();
  defaults_->setBool(isOnKey, on);
}

void Settings::setCheckWords(bool on) {
  const bool differs = on != checkWords_;
  checkWords_ = on;
  if (differs) checkWordsObservers.notify();
  defaults_->setBool(checkWordsKey, on);
}

// Enabling an application that is already listed updates its name. Observers are told and the key
// is written even when nothing changes, as when an application that is not listed is disabled.
void Settings::setEnabled(bool on, const std::string& bundleID, const std::string& name) {
  enabledApps_ = changed(enabledApps_, [&](AppMap& apps) {
    if (on) apps.insert_or_assign(bundleID, name);
    else apps.erase(bundleID);
  });
  enabledAppsObservers.notify();
  writeEnabledApps();
}

bool Settings::isEnabled(std::string_view bundleID) const {
  return enabledApps_->find(bundleID) != enabledApps_->end();
}

// The typed form is the key and the spelling the value, so a second spelling for the same key
// replaces the first.
void Settings::setSpelling(const std::string& spelling, std::string_view typed) {
  const std::string key = TokenFilter::spellingKey(typed);
  spellings_ = changed(spellings_, [&](SpellingMap& map) { map.insert_or_assign(key, spelling); });
  spellingsObservers.notify();
  writeSpellings();
}

void Settings::removeSpelling(std::string_view typed) {
  const std::string key = TokenFilter::spellingKey(typed);
  spellings_ = changed(spellings_, [&](SpellingMap& map) { map.erase(key); });
  spellingsObservers.notify();
  writeSpellings();
}

void Settings::addIgnored(std::string_view word) {
  const std::string key = TokenFilter::spellingKey(word);
  ignoredWords_ = changed(ignoredWords_, [&](WordSet& set) { set.insert(key); });
  ignoredWordsObservers.notify();
  writeIgnoredWords();
}

void Settings::removeIgnored(std::string_view word) {
  const std::string key = TokenFilter::spellingKey(word);
  ignoredWords_ = changed(ignoredWords_, [&](WordSet& set) { set.erase(key); });
  ignoredWordsObservers.notify();
  writeIgnoredWords();
}

void Settings::ignoreSelection(std::string_view word) {
  const std::string key = TokenFilter::spellingKey(word);
  // Ignoring a word takes precedence over a spelling it already has, so the spelling goes first.
  // Spelling observers hear of it only if there was one to remove; addIgnored then derives the
  // same key again for the other collection.
  if (spellings_->contains(key)) {
    spellings_ = changed(spellings_, [&](SpellingMap& map) { map.erase(key); });
    spellingsObservers.notify();
    writeSpellings();
  }
  addIgnored(word);
}

bool Settings::isValidTypedWord(std::string_view input) {
  const std::string t = text::trimmed(input);
  // Must come before the loops below, which decode the text. Input of nothing but white space is
  // empty once trimmed and ends here.
  if (t.empty() || !text::isValidUtf8(t)) return false;
  // White space at the ends is gone by now, so " su " passes this loop while "su şu" fails on the
  // space inside.
  for (std::size_t i = 0; i < t.size();)
    if (text::isWhiteSpaceProperty(text::decodeScalar(t, i))) return false;
  // Compared as whole characters: a quote carrying a combining mark does not finish a word.
  const auto characters = text::characters(t);
  return std::none_of(characters.begin(), characters.end(),
                      [](const std::string& c) { return TypingEngine::isBoundary(c); });
}

DictionaryFile Settings::dictionaryFile() const {
  DictionaryFile file;
  file.version = DictionaryFile::currentVersion;
  file.spellings.insert(spellings_->begin(), spellings_->end());
  // Sorted so that equal sets export the same list, whatever order the set iterates in.
  file.ignoredWords = sortedWords(*ignoredWords_);
  return file;
}

// Each collection is built in a private copy and published in one step, so observers hear once
// about a whole batch of additions. The counts are of entries accepted, not of entries new to the
// dictionary: two typed forms that share a key count as 2 but leave one spelling, the later in the
// file's order.
Settings::ImportCounts Settings::importDictionary(const DictionaryFile& file, bool replacing) {
  ImportCounts counts;
  if (replacing) {
    if (!spellings_->empty()) {
      spellings_ = std::make_shared<const SpellingMap>();
      spellingsObservers.notify();
    }
    if (!ignoredWords_->empty()) {
      ignoredWords_ = std::make_shared<const WordSet>();
      ignoredWordsObservers.notify();
    }
  }

  // After replacing, this copy starts out empty, so merging and replacing share all the code from
  // here on.
  auto spellings = std::make_shared<SpellingMap>(*spellings_);
  for (const auto& [typed, spelling] : file.spellings) {
    std::string value = text::trimmed(spelling);
    // An unusable entry is skipped and the rest still go in. The spelling is not tested for inner
    // white space or word-finishing characters, as the typed side is. Its UTF-8 check has to come
    // before hasControlOrFormat, which decodes it.
    if (!isValidTypedWord(typed) || value.empty() || !text::isValidUtf8(value) || hasControlOrFormat(value)) continue;
    spellings->insert_or_assign(TokenFilter::spellingKey(text::trimmed(typed)), std::move(value));
    ++counts.spellings;
  }
  if (counts.spellings > 0) {
    spellings_ = std::move(spellings);
    spellingsObservers.notify();
  }

  auto ignored = std::make_shared<WordSet>(*ignoredWords_);
  for (const auto& word : file.ignoredWords) {
    const std::string trimmedWord = text::trimmed(word);
    if (trimmedWord.empty()) continue;
    ignored->insert(TokenFilter::spellingKey(trimmedWord));
    ++counts.ignoredWords;
  }
  if (counts.ignoredWords > 0) {
    ignoredWords_ = std::move(ignored);
    ignoredWordsObservers.notify();
  }

  // Unconditional, because replacing can empty a collection without a single entry being counted.
  writeSpellings();
  writeIgnoredWords();
  return counts;
}

void Settings::writeEnabledApps() { write(*defaults_, enabledAppsKey, json(*enabledApps_)); }

void Settings::writeSpellings() { write(*defaults_, spellingsKey, json(*spellings_)); }

void Settings::writeIgnoredWords() { write(*defaults_, ignoredWordsKey, json(sortedWords(*ignoredWords_))); }

}  // namespace dotaru
