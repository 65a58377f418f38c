#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "DotaruCore/TypingEngine.h"
#include "DotaruCore/WordCollections.h"
#include "frontends/core/ShortcutTable.h"
#include "frontends/core/WordCheckLoad.h"

namespace dotaru {

// What the input method needs of the user's settings, read from the tray's settings file
// without ever writing, renaming or moving it.
struct SettingsSnapshot {
  SharedWordSet ignoredWords = std::make_shared<const WordSet>();
  SharedSpellingMap spellings = std::make_shared<const SpellingMap>();
  ShortcutTable shortcuts = ShortcutTable::defaults();
  // The word check: switched on, and then its chooser (null, with the reason why, when the
  // dictionaries could not be loaded). The engine is handed wordChooser with the user's words.
  bool checkWords = false;
  SharedWordChooser wordChooser;
  std::string wordCheckUnavailable;

  // No file gives empty collections; a file that cannot be read (no regular file, larger than
  // BoundedFile::maxBytes, no permission) or is not a settings object gives nothing (the caller
  // keeps what it has) and says why in error. It never blocks, whatever stands at the path.
  // With the check on, the dictionaries are loaded by the first read and kept by the next ones
  // (through wordChecks; the system's by default).
  static std::optional<SettingsSnapshot> read(const std::filesystem::path& file, std::string& error);
  static std::optional<SettingsSnapshot> read(const std::filesystem::path& file, std::string& error,
                                              WordCheckLoad& wordChecks);
};

}  // namespace dotaru
