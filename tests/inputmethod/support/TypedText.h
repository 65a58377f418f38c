#pragma once

#include <string>

#include "DotaruCore/WordCollections.h"

namespace dotaru::test {

// The text a field shows after `typed` is typed into it, as the typing engine's outcomes
// prescribe: each key fed to a TypingEngine (Return as "\r"), each rewrite carried out on the
// text. ASCII keys only.
std::string typedText(const std::string& typed, const SharedWordSet& ignoredWords, const SharedSpellingMap& spellings);

}  // namespace dotaru::test
