#include "frontends/core/ShortcutTable.h"

#include <utility>

#include "DotaruCore/ShortcutNames.h"
#include "DotaruCore/StoredShortcut.h"

namespace dotaru {
namespace {

// The keysyms of the key names a shortcut can be recorded with: letters, digits, F-keys and a
// few others; 0 for any other name.
std::uint32_t keysymNamed(const std::string& name) {
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return static_cast<unsigned char>(name[0]);
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
    const int number = std::stoi(name.substr(1));
    constexpr std::uint32_t f1 = 0xffbe;
    return number >= 1 && number <= 35 ? f1 + static_cast<std::uint32_t>(number - 1) : 0;
  }
  static const std::pair<const char*, std::uint32_t> named[] = {
      {"space", 0x20},      {"comma", 0x2c},       {"period", 0x2e},       {"slash", 0x2f},
      {"semicolon", 0x3b},  {"apostrophe", 0x27},  {"bracketleft", 0x5b},  {"bracketright", 0x5d},
      {"minus", 0x2d},      {"equal", 0x3d},       {"grave", 0x60},        {"backslash", 0x5c},
      {"Home", 0xff50},     {"End", 0xff57},       {"Prior", 0xff55},      {"Next", 0xff56},
      {"Insert", 0xff63},
  };
  for (const auto& [keyName, keysym] : named)
    if (name == keyName) return keysym;
  return 0;
}

// Lower case for the letters shortcuts use; Turkish layouts give İ for Shift+i.
std::uint32_t lowered(std::uint32_t keysym) {
  constexpr std::uint32_t capitalIWithDot = 0x2a9;
  if (keysym >= 'A' && keysym <= 'Z') return keysym + ('a' - 'A');
  if (keysym == capitalIWithDot) return 'i';
  return keysym;
}

}  // namespace

ShortcutTable ShortcutTable::read(const KeyValueStore& store) {
  ShortcutTable table;
  for (const auto& name : ShortcutNames::all)
    if (const auto combination = StoredShortcut::read(store, name, ShortcutNames::defaultCombination(name)))
      table.add(name, *combination);
  return table;
}

ShortcutTable ShortcutTable::defaults() {
  ShortcutTable table;
  for (const auto& name : ShortcutNames::all)
    if (const auto combination = ShortcutNames::defaultCombination(name)) table.add(name, *combination);
  return table;
}

void ShortcutTable::add(const std::string& name, const KeyCombination& combination) {
  const std::uint32_t keysym = keysymNamed(combination.key);
  if (!keysym) return;
  KeyCombination modifiers = combination;
  modifiers.key.clear();
  entries_.push_back({name, keysym, std::move(modifiers)});
}

std::optional<std::string> ShortcutTable::match(const ShortcutPress& press) const {
  if (press.level3) return std::nullopt;
  const KeyCombination held{{}, press.control, press.alt, press.super, press.shift};
  for (const Entry& entry : entries_)
    if (entry.keysym == lowered(press.keysym) && entry.modifiers == held) return entry.name;
  return std::nullopt;
}

}  // namespace dotaru
