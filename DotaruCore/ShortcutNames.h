#pragma once

#include <array>
#include <optional>
#include <string>

#include "DotaruCore/KeyCombination.h"

namespace dotaru {

// The four global shortcuts, by name, with their default combinations (Ctrl+Alt+Super + a letter).
namespace ShortcutNames {

inline const std::string toggleDotaru = "toggleDotaru";
inline const std::string ignoreSelection = "ignoreSelection";
inline const std::string addSpellingForSelection = "addSpellingForSelection";
inline const std::string spellingVariants = "spellingVariants";

inline const std::array<std::string, 4> all = {toggleDotaru, ignoreSelection, addSpellingForSelection,
                                               spellingVariants};

// The default of one of the four names; nothing for any other name.
std::optional<KeyCombination> defaultCombination(const std::string& name);

}  // namespace ShortcutNames
}  // namespace dotaru
