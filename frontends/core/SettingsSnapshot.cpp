#include "frontends/core/SettingsSnapshot.h"

#include "DotaruCore/JsonFileSnapshot.h"
#include "DotaruCore/Settings.h"

namespace dotaru {

std::optional<SettingsSnapshot> SettingsSnapshot::read(const std::filesystem::path& file, std::string& error) {
  return read(file, error, WordCheckLoad::system());
}

std::optional<SettingsSnapshot> SettingsSnapshot::read(const std::filesystem::path& file, std::string& error,
                                                       WordCheckLoad& wordChecks) {
  JsonFileSnapshot store(file);
  error = store.error();
  if (store.read() == JsonFileSnapshot::Read::failed || store.read() == JsonFileSnapshot::Read::invalid)
    return std::nullopt;
  const Settings settings(store);  // reads, writes nothing
  SettingsSnapshot snapshot;
  snapshot.ignoredWords = settings.ignoredWords();
  snapshot.spellings = settings.spellings();
  snapshot.shortcuts = ShortcutTable::read(store);
  snapshot.checkWords = settings.checkWords();
  snapshot.wordChooser = wordChecks.chooser(snapshot.checkWords, snapshot.wordCheckUnavailable);
  return snapshot;
}

}  // namespace dotaru
