#pragma once

#include <random>
#include <string>
#include <vector>

namespace dotaru::test {

// English prose for engines that change nothing: capitals (Shift held), punctuation and a line
// break now and then (Return), the same text on every run.
inline std::string plainProse(int words) {
  const std::vector<std::string> vocabulary{
      "the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog", "while", "seven", "wise", "owls",
      "watch", "from", "old", "oak", "tree", "and", "count", "every", "star", "in", "clear", "night", "sky"};
  const std::vector<std::string> endings{" ", " ", " ", " ", " ", " ", ", ", ". ", "? ", "! ", ".\n"};
  std::mt19937 random(11);
  std::string text;
  bool sentenceStart = true;
  for (int i = 0; i < words; ++i) {
    std::string word = vocabulary[random() % vocabulary.size()];
    if (sentenceStart) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    const std::string& ending = i + 1 == words ? std::string(".") : endings[random() % endings.size()];
    sentenceStart = ending != " " && ending != ", ";
    text += word + ending;
  }
  return text;
}

}  // namespace dotaru::test
