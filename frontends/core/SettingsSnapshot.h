#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "DotaruCore/WordCollections.h"
#include "frontends/core/ShortcutTable.h"

namespace dotaru {

// What the input method needs of the user's settings, read from the tray's settings file
// without ever writing, renaming or moving it.
struct SettingsSnapshot {
  SharedWordSet ignoredWords = std::make_shared<const WordSet>();
  SharedSpellingMap spellings = std::make_shared<const SpellingMap>();
  ShortcutTable shortcuts = ShortcutTable::defaults();

  // No file gives empty collections; a file that cannot be read (no regular file, larger than
  // BoundedFile::maxBytes, no permission) or is not a settings object gives nothing (the caller
  // keeps what it has) and says why in error. It never blocks, whatever stands at the path.
  static std::optional<SettingsSnapshot> read(const std::filesystem::path& file, std::string& error);
};

}  // namespace dotaru
