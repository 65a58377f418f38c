#pragma once

#include <cstddef>
#include <vector>

namespace dotaru {

// Steps a combination of k indices out of n (increasing, c.size() == k) to the next one in
// lexicographic order; false after the last.
inline bool nextCombination(std::vector<std::size_t>& c, std::size_t n) {
  const std::size_t k = c.size();
  for (std::size_t i = k; i-- > 0;) {
    if (c[i] < n - k + i) {
      ++c[i];
      for (std::size_t j = i + 1; j < k; ++j) c[j] = c[j - 1] + 1;
      return true;
    }
  }
  return false;
}

}  // namespace dotaru
