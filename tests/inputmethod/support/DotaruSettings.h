#pragma once

#include <string>

#include "DotaruCore/Settings.h"

namespace dotaru::test {

// The settings file the Dotaru cases prepare before the engine or the tray reads it
// ($XDG_CONFIG_HOME/dotaru/settings.json): correction on, the given application enabled (by its
// desktop entry ID), a spelling of the user's and an ignored word.
struct DotaruSettings {
  static constexpr const char* kSpellingTyped = "slm";
  static constexpr const char* kSpelling = "selam";
  static constexpr const char* kIgnoredWord = "cicek";

  // Writes the file; gives its path.
  static std::string write(const std::string& enabledApp);
  // The file as the typing engine takes it.
  static SharedWordSet ignoredWords();
  static SharedSpellingMap spellings();
};

}  // namespace dotaru::test
