#pragma once

#include <optional>
#include <string>

#include "DotaruCore/KeyCombination.h"

namespace dotaru {

class KeyValueStore;

// A shortcut's combination as the settings keep it, under "dotaru.shortcut.<name>": a recorded
// combination, or a mark that the user cleared it. Absent or unreadable, the default applies.
namespace StoredShortcut {

std::string storeKey(const std::string& name);
std::string encode(const std::optional<KeyCombination>& combination);
// Nothing when the stored value is missing or unreadable; a nothing inside when cleared.
std::optional<std::optional<KeyCombination>> decode(const std::optional<std::string>& data);
// The stored combination of a name, else its default.
std::optional<KeyCombination> read(const KeyValueStore& store, const std::string& name,
                                   const std::optional<KeyCombination>& defaultCombination);

}  // namespace StoredShortcut
}  // namespace dotaru
