#pragma once

#include <string>

#include "DotaruCore/KeyCombination.h"

namespace dotaru {

// How a key combination is written for the user: "Ctrl+Alt+Super+G", "Ctrl+Shift+F5",
// "Alt+Page Up". Key names are the desktop's notation, not language text: the same in every
// language and locale (std::toupper under tr_TR leaves "i" as it is).
namespace KeyNames {

std::string displayText(const KeyCombination& combination);

}  // namespace KeyNames
}  // namespace dotaru
