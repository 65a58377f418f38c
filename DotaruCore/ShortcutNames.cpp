/*
 * Gives each known shortcut name its default letter by plain comparison; the four flags in
 * withLetter are control, alt, super and shift, in that order.
 */
#include "DotaruCore/ShortcutNames.h"

namespace dotaru::ShortcutNames {

std::optional<KeyCombination> defaultCombination(const std::string& name) {
  const auto withLetter = [](const char* key) { return KeyCombination{key, true, true, true, false}; };
  if (name == toggleDotaru) return withLetter("g");
  if (name == ignoreSelection) return withLetter("i");
  if (name == addSpellingForSelection) return withLetter("d");
  if (name == spellingVariants) return withLetter("v");
  return std::nullopt;
}

}  // namespace dotaru::ShortcutNames
