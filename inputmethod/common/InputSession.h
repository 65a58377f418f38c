#pragma once

#include <optional>
#include <string>

#include "DotaruCore/InputMethodSteps.h"
#include "DotaruCore/TypingEngine.h"
#include "inputmethod/common/KeyPress.h"
#include "inputmethod/common/SettingsSnapshot.h"

namespace dotaru {

// The typing engine of one input context: classifies keys as the X11 tap does, plans their
// steps, and forgets the word whenever the text may have changed without typing.
class InputSession {
 public:
  struct Reply {
    InputMethodSteps steps;
    std::optional<std::string> undoneWord;  // a correction Backspace gave back, as typed
    bool operator==(const Reply&) const = default;
  };

  InputSession();

  // correcting: whether correction acts on the application in front; when not, nothing is
  // corrected: each key passes or, where the client has surrounding text, its character is
  // committed as typed.
  Reply key(const KeyPress& key, const SettingsSnapshot& settings, bool correcting, bool surroundingText);
  // Focus changes, clicks and anything else the client says may have moved the caret.
  void reset();
  // The client's caret, in characters into its surrounding text. A caret that typing does not
  // explain (a click the client did not report, text changed by the application) resets.
  void surroundingCaret(int cursor);

 private:
  void expect(const KeyInput& input, const InputMethodSteps& steps);
  void forgetCaret();

  TypingEngine engine_;
  bool composing_ = false;  // a dead key passed: the client composes the next character
  std::optional<int> expectedCursor_;
  int unconfirmed_ = 0;  // characters moved by keys whose effect the client has not reported yet
};

}  // namespace dotaru
