#pragma once

#include <string_view>

namespace dotaru {

// Whether one language's dictionary accepts a word as it is spelled, in any case the dictionary
// allows for it (Ankara, ANKARA). The word check's second stage asks it; the core knows no
// dictionary itself: the one behind it (hunspell, in Dotaru::WordCheck) or a fake in the tests.
//
// A check is used from one thread at a time.
class WordCheck {
 public:
  virtual ~WordCheck() = default;
  // UTF-8, one word without the spaces or punctuation around it.
  virtual bool accepts(std::string_view word) const = 0;
};

}  // namespace dotaru
