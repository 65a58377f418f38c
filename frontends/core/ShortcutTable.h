#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DotaruCore/KeyCombination.h"
#include "frontends/core/ShortcutPress.h"

namespace dotaru {

class KeyValueStore;

// The user's global shortcuts, so that the input method can tell their presses from typing where
// the desktop lets no program grab keys. A press matches as the X11 grab does: the key the layout
// gives the combination's keysym, with exactly its modifiers; the letter's case does not count
// (Shift and Caps Lock change it).
class ShortcutTable {
 public:
  // Every named shortcut as the settings keep it, its default when absent.
  static ShortcutTable read(const KeyValueStore& store);
  // Every named shortcut with its default (no settings yet).
  static ShortcutTable defaults();

  // A combination whose key this table cannot name is left out.
  void add(const std::string& name, const KeyCombination& combination);
  // The name of the shortcut pressed, or nothing: the key is typing.
  std::optional<std::string> match(const ShortcutPress& press) const;
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::string name;
    std::uint32_t keysym = 0;
    KeyCombination modifiers;  // key unused
  };

  std::vector<Entry> entries_;
};

}  // namespace dotaru
