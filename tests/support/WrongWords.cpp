#include "WrongWords.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace dotaru::test {
namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> wordsBetweenSpaces(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; std::getline(in, word, ' ');) words.push_back(word);
  return words;
}

int wrongWords(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = b.size(); j-- > 0;)
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  int wrong = 0;
  for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
    // Equal words here belong to a longest common subsequence.
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i, ++j;
      continue;
    }
    const std::size_t at = i;
    std::vector<std::string> expected, shown;
    while ((i < a.size() || j < b.size()) && !(i < a.size() && j < b.size() && a[i] == b[j])) {
      if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1])) expected.push_back(a[i++]);
      else shown.push_back(b[j++]);
    }
    wrong += static_cast<int>(std::max(expected.size(), shown.size()));
    std::printf("[ measure  ]   word %zu: expected \"%s\", got \"%s\"\n", at + 1, joined(expected).c_str(),
                joined(shown).c_str());
  }
  return wrong;
}

int wrongWords(const std::string& want, const std::string& got) { return wrongWords(wordsOf(want), wordsOf(got)); }

}  // namespace dotaru::test
