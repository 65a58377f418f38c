#pragma once

#include <random>
#include <string>
#include <vector>

namespace dotaru::test {

// Turkish typed in ASCII as a person writes it: capitals at the start of sentences, punctuation,
// now and then a line break (Return finishes the word before it); the same text on every run.
inline std::string turkishProse(int words) {
  const std::vector<std::string> vocabulary{
      "nasilsin", "omer", "bugun", "hava", "cok", "guzel", "ogretmen", "ogrenciler", "dusunuyorum", "sehir",
      "yagmur", "cocuklar", "agac", "gozluk", "calisiyor", "tesekkurler", "gunaydin", "universite", "dogru",
      "ve", "bir", "kitap", "okuyorum", "ev", "iyi", "aksam", "gidecegiz", "soyledi", "ogle", "yemegi"};
  const std::vector<std::string> endings{" ", " ", " ", " ", " ", " ", ", ", ". ", ".\n", "? ", "! "};
  std::mt19937 random(5);
  std::string text;
  bool sentenceStart = true;
  for (int i = 0; i < words; ++i) {
    std::string word = vocabulary[random() % vocabulary.size()];
    if (sentenceStart) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    const std::string ending = i + 1 == words ? std::string(" ") : endings[random() % endings.size()];
    sentenceStart = ending != " " && ending != ", ";
    text += word + ending;
  }
  return text;
}

}  // namespace dotaru::test
