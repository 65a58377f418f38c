/*
 * Builds the readable form of a shortcut: the held modifiers in a fixed order, then the key's name
 * from a small table or, failing that, with its first letter capitalised.
 */
#include "DotaruCore/KeyNames.h"

#include <map>

namespace dotaru::KeyNames {
namespace {

// The keysym names whose plain capitalised form reads badly.
const std::map<std::string, std::string>& writtenNames() {
  static const std::map<std::string, std::string> names = {
      {"comma", ","},       {"period", "."},       {"slash", "/"},   {"semicolon", ";"},
      {"apostrophe", "'"},  {"bracketleft", "["},  {"bracketright", "]"}, {"minus", "-"},
      {"equal", "="},       {"grave", "`"},        {"backslash", "\\"},   {"Prior", "Page Up"},
      {"Next", "Page Down"},
  };
  return names;
}

// ASCII only, whatever the C and C++ locales say.
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string keyText(const std::string& key) {
  // The lookup is exact, so case counts: "Prior" is found, "prior" would become "Prior".
  if (auto written = writtenNames().find(key); written != writtenNames().end()) return written->second;
  std::string text = key;
  // "g" becomes "G" and "F5" stays; an empty key stays empty, leaving just the modifiers.
  if (!text.empty()) text[0] = asciiUpper(text[0]);
  return text;
}

}  // namespace

std::string displayText(const KeyCombination& combination) {
  std::string text;
  if (combination.control) text += "Ctrl+";
  if (combination.shift) text += "Shift+";
  if (combination.alt) text += "Alt+";
  if (combination.super) text += "Super+";
  return text + keyText(combination.key);
}

}  // namespace dotaru::KeyNames
