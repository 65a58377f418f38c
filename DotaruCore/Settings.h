#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "DotaruCore/DictionaryFile.h"
#include "DotaruCore/KeyValueStore.h"
#include "DotaruCore/ObserverList.h"
#include "DotaruCore/WordCollections.h"

namespace dotaru {

// Everything the user sets that outlives the process: the switch, the enabled applications,
// the ignored words, the spellings and the word check. Every change is written to the store at once.
//
// The collections are handed out as shared immutable snapshots: reading them on the key path
// copies nothing; a change builds a new snapshot.
class Settings {
 public:
  static constexpr std::string_view isOnKey = "dotaru.isOn";
  static constexpr std::string_view enabledAppsKey = "dotaru.enabledApps";
  static constexpr std::string_view ignoredWordsKey = "dotaru.ignoredWords";
  static constexpr std::string_view spellingsKey = "dotaru.spellings";
  static constexpr std::string_view checkWordsKey = "dotaru.checkWords";

  using AppMap = std::map<std::string, std::string, std::less<>>;  // desktop entry ID -> application name
  using SharedAppMap = std::shared_ptr<const AppMap>;

  struct ImportCounts {
    std::int64_t spellings = 0;
    std::int64_t ignoredWords = 0;
    bool operator==(const ImportCounts&) const = default;
  };

  // Loads the values; writes nothing. The store must outlive the settings.
  explicit Settings(KeyValueStore& defaults);

  KeyValueStore& defaults() const { return *defaults_; }

  bool isOn() const { return isOn_; }
  // Writes the key at every assignment; tells the observers only when the value changes.
  void setIsOn(bool on);

  // Whether each corrected word is also checked against the spelling dictionaries; off unless
  // the user turns it on, so that the engine stays the patterns alone.
  bool checkWords() const { return checkWords_; }
  // Writes the key at every assignment; tells the observers only when the value changes.
  void setCheckWords(bool on);

  const SharedAppMap& enabledApps() const { return enabledApps_; }
  const SharedWordSet& ignoredWords() const { return ignoredWords_; }
  const SharedSpellingMap& spellings() const { return spellings_; }

  void setEnabled(bool on, const std::string& bundleID, const std::string& name);
  bool isEnabled(std::string_view bundleID) const;
  void setSpelling(const std::string& spelling, std::string_view typed);
  void removeSpelling(std::string_view typed);
  void addIgnored(std::string_view word);
  void removeIgnored(std::string_view word);
  void ignoreSelection(std::string_view word);

  // Whether the text can be the typed side of a spelling: one word once trimmed, with no white
  // space and none of the characters that finish a word. Invalid UTF-8 is never a word.
  static bool isValidTypedWord(std::string_view text);

  DictionaryFile dictionaryFile() const;
  // Merges the file's entries into the dictionary, or replaces the dictionary with them; returns
  // how many entries of the file were taken. Observers of a collection are told when replacing
  // empties it and again when entries are added to it; both keys are written at the end.
  ImportCounts importDictionary(const DictionaryFile& file, bool replacing);

  // Per-property observation.
  ObserverList isOnObservers;
  ObserverList checkWordsObservers;
  ObserverList enabledAppsObservers;
  ObserverList ignoredWordsObservers;
  ObserverList spellingsObservers;

 private:
  void writeEnabledApps();
  void writeSpellings();
  void writeIgnoredWords();

  KeyValueStore* defaults_;
  bool isOn_ = true;
  bool checkWords_ = false;
  SharedAppMap enabledApps_;
  SharedWordSet ignoredWords_;
  SharedSpellingMap spellings_;
};

}  // namespace dotaru
