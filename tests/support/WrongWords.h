#pragma once

#include <string>
#include <vector>

namespace dotaru::test {

// A text's words, split at white space (runs of it count as one break).
std::vector<std::string> wordsOf(const std::string& text);
// A text's words, split at each single space: a doubled space shows as an empty word.
std::vector<std::string> wordsBetweenSpaces(const std::string& text);

// The words of `got` that differ from `want`, counted along a longest common subsequence of
// words: a lost space or a doubled word costs the words it touches, not every word after it.
// Each difference is printed.
int wrongWords(const std::vector<std::string>& want, const std::vector<std::string>& got);
// The same, with the words split at white space.
int wrongWords(const std::string& want, const std::string& got);

}  // namespace dotaru::test
