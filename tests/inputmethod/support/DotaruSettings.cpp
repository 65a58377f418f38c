/*
 * Writes the test's settings through JsonFileStore under the keys Settings declares, then reads
 * them back through Settings. Each call opens its own store on the default path, so the
 * environment that decides this path must be set before the first call.
 */
#include "DotaruSettings.h"

#include <nlohmann/json.hpp>

#include "DotaruCore/JsonFileStore.h"

namespace dotaru::test {

std::string DotaruSettings::write(const std::string& enabledApp) {
  const auto file = JsonFileStore::defaultPath();
  JsonFileStore store(file);
  store.setBool(std::string(Settings::isOnKey), true);
  store.setData(std::string(Settings::enabledAppsKey), nlohmann::json{{enabledApp, "Test application"}}.dump());
  // Each list is stored as JSON text: here {"slm":"selam"}, below ["cicek"].
  store.setData(std::string(Settings::spellingsKey), nlohmann::json{{kSpellingTyped, kSpelling}}.dump());
  store.setData(std::string(Settings::ignoredWordsKey), nlohmann::json::array({kIgnoredWord}).dump());
  return file.string();
}

SharedWordSet DotaruSettings::ignoredWords() {
  JsonFileStore store(JsonFileStore::defaultPath());
  return Settings(store).ignoredWords();
}

SharedSpellingMap DotaruSettings::spellings() {
  JsonFileStore store(JsonFileStore::defaultPath());
  return Settings(store).spellings();
}

}  // namespace dotaru::test
