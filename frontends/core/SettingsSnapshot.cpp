#include "frontends/core/SettingsSnapshot.h"

#include "DotaruCore/JsonFileSnapshot.h"
#include "DotaruCore/Settings.h"

namespace dotaru {

std::optional<SettingsSnapshot> SettingsSnapshot::read(const std::filesystem::path& file, std::string& error) {
  JsonFileSnapshot store(file);
  error = store.error();
  if (store.read() == JsonFileSnapshot::Read::failed || store.read() == JsonFileSnapshot::Read::invalid)
    return std::nullopt;
  const Settings settings(store);  // reads, writes nothing
  return SettingsSnapshot{settings.ignoredWords(), settings.spellings(), ShortcutTable::read(store)};
}

}  // namespace dotaru
