#pragma once

#include <random>
#include <string>
#include <vector>

namespace dotaru::test {

// English prose for engines that change nothing: punctuation and a line break now and then
// (Return), with capitals and shifted punctuation (Shift held) if asked; the same text on every run.
inline std::string plainProse(int words, bool shifted = true) {
  const std::vector<std::string> vocabulary{
      "the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog", "while", "seven", "wise", "owls",
      "watch", "from", "old", "oak", "tree", "and", "count", "every", "star", "in", "clear", "night", "sky"};
  std::vector<std::string> endings{" ", " ", " ", " ", " ", " ", ", ", ". ", ".\n"};
  if (shifted) endings.insert(endings.end(), {"? ", "! "});
  std::mt19937 random(11);
  std::string text;
  bool sentenceStart = true;
  for (int i = 0; i < words; ++i) {
    std::string word = vocabulary[random() % vocabulary.size()];
    if (sentenceStart && shifted) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    const std::string& ending = i + 1 == words ? std::string(".") : endings[random() % endings.size()];
    sentenceStart = ending != " " && ending != ", ";
    text += word + ending;
  }
  return text;
}

}  // namespace dotaru::test
