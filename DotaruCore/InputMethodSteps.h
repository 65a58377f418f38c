#pragma once

#include <string>

namespace dotaru {

// What an input method does with one key: delete characters before the caret, commit text, and
// let the key through to the application or consume it.
struct InputMethodSteps {
  // How the characters before the caret go: by the client's surrounding-text support, or by
  // Backspaces handed to the client (for clients that have no surrounding text).
  enum class Deletion { surroundingText, backspaceKeys };

  int deleteCount = 0;
  Deletion deletion = Deletion::surroundingText;
  std::string commit;
  bool passKey = true;

  static InputMethodSteps pass() { return {}; }

  bool operator==(const InputMethodSteps&) const = default;
};

}  // namespace dotaru
