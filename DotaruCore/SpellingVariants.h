#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dotaru {

// The other spellings of a word that differ from it only in the Turkish accents (su, şu, sü, şü),
// for the menu of other spellings.
namespace SpellingVariants {

// At most limit variants, never the word itself: single flips from the left first, then pairs,
// and so on. Only the variants returned are ever built.
std::vector<std::string> variants(std::string_view of, int limit);

// The character positions at which two texts differ, up to the end of the shorter one.
std::vector<std::size_t> changedOffsets(std::string_view from, std::string_view to);

}  // namespace SpellingVariants
}  // namespace dotaru
