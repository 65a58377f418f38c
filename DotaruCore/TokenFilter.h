#pragma once

#include <string>
#include <string_view>

#include "DotaruCore/WordCollections.h"

namespace dotaru {

// Which finished words the deasciifier may touch, and the keys spellings and ignored words live under.
namespace TokenFilter {

// Lower-cased under Turkish rules, then asciified: Işık, IŞIK and isik all give "isik".
std::string spellingKey(std::string_view word);
// Lower-cased under Turkish rules.
std::string normalize(std::string_view word);
// True when the word has two characters or more, holds no code character or digit, has no
// empty piece between hyphens, and is not ignored.
bool shouldCorrect(std::string_view word, const WordSet& ignored);
// The same checks without the ignored words.
bool looksLikeWord(std::string_view word);
// The same answer found by segmenting the word into characters with Unicode's tables, which
// looksLikeWord spares the common words; kept apart so tests can hold the two to one answer.
bool looksLikeWordByCharacters(std::string_view word);

}  // namespace TokenFilter
}  // namespace dotaru
