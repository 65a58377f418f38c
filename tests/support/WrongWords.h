#pragma once

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace dotaru::test {

// The words of `got` that differ from `want`, counted along a longest common subsequence of
// words: a lost space or a doubled word costs the words it touches, not every word after it.
// Each difference is printed.
inline int wrongWords(const std::string& want, const std::string& got) {
  auto split = [](const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  };
  const auto a = split(want), b = split(got);
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = b.size(); j-- > 0;)
      common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  int wrong = 0;
  for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i, ++j;
      continue;
    }
    const std::size_t at = i;
    std::string expected, shown;
    std::size_t lost = 0, added = 0;
    while ((i < a.size() || j < b.size()) && !(i < a.size() && j < b.size() && a[i] == b[j])) {
      if (j == b.size() || (i < a.size() && common[i + 1][j] >= common[i][j + 1]))
        expected += (lost++ ? " " : "") + a[i++];
      else
        shown += (added++ ? " " : "") + b[j++];
    }
    wrong += static_cast<int>(std::max(lost, added));
    std::printf("[ measure  ]   word %zu: expected \"%s\", got \"%s\"\n", at + 1, expected.c_str(), shown.c_str());
  }
  return wrong;
}

}  // namespace dotaru::test
