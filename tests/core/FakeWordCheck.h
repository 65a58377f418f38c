#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "DotaruCore/WordCheck.h"

namespace dotaru::test {

// A dictionary of the words it is given, spelled exactly so (no case variants), that counts its
// lookups.
class FakeWordCheck final : public WordCheck {
 public:
  FakeWordCheck(std::initializer_list<std::string_view> words) : words_(words.begin(), words.end()) {}
  bool accepts(std::string_view word) const override {
    ++lookups;
    return words_.contains(std::string(word));
  }
  mutable int lookups = 0;

 private:
  std::set<std::string, std::less<>> words_;
};

}  // namespace dotaru::test
