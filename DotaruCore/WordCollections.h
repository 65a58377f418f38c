#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace dotaru {

// Spelling keys of ignored words, and spelling keys mapped to the user's spellings.
using WordSet = std::unordered_set<std::string>;
using SpellingMap = std::unordered_map<std::string, std::string>;

// Immutable, shared snapshots: the key path reads them without copying.
using SharedWordSet = std::shared_ptr<const WordSet>;
using SharedSpellingMap = std::shared_ptr<const SpellingMap>;

}  // namespace dotaru
