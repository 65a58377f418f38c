#pragma once

#include <string>

namespace dotaru {

// A selection that is one word, as the selection shortcuts act on it.
struct SelectedWord {
  std::string word;  // trimmed; a valid typed word
  std::string text;  // the selection exactly as read
  bool canReplace = false;

  bool operator==(const SelectedWord&) const = default;
};

}  // namespace dotaru
