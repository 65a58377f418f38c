#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DotaruCore/InputMethodSteps.h"
#include "DotaruCore/TextBeforeCaret.h"
#include "DotaruCore/TypingEngine.h"
#include "frontends/core/ExpectedText.h"
#include "frontends/core/KeyPress.h"
#include "frontends/core/SettingsSnapshot.h"

namespace dotaru {

// The typing engine of one input context: classifies keys as the X11 tap does, plans their
// steps, and forgets the word whenever the text may have changed without typing. Deletions leave
// it counted in code points (the engine counts characters).
class InputSession {
 public:
  struct Reply {
    InputMethodSteps steps;
    std::optional<std::string> undoneWord;  // a correction Backspace gave back, as typed
    // The key consumed and handed back to the client after the steps (steps.passKey is false).
    bool forwardKey = false;
    bool operator==(const Reply&) const = default;
  };

  InputSession();

  // correcting: whether correction acts on the application in front; when not, nothing is
  // corrected: each key passes or, where the client has surrounding text, its character is
  // committed as typed.
  // passedKeysOvertake: the client applies a key let through at once, but deletions, commits and
  // forwarded keys only later (GTK 3 over Fcitx5's D-Bus frontend): while its reports do not yet
  // show what was sent, keys go after it instead (see keepOrder).
  Reply key(const KeyPress& key, const SettingsSnapshot& settings, bool correcting, bool surroundingText,
            bool passedKeysOvertake = false);
  // Focus changes, clicks and anything else the client says may have moved the caret.
  void reset();
  // The client's text around the caret (often only the caret's paragraph) and the caret in it,
  // in characters or, as GTK 4 on GNOME Wayland reports, in bytes (see ExpectedText). Text before
  // the caret that the steps sent do not explain (a click the client did not report, text the
  // application changed) resets; reports of earlier keys arriving late do not. What the client
  // has not shown yet stays awaited either way.
  void surroundingText(std::string_view text, int cursor);

 private:
  bool keepOrder(const KeyInput& input, Reply& reply);
  void follow(const KeyInput& input, const Reply& reply, bool forwardedInstead);
  void forgetWord();

  TypingEngine engine_;
  bool composing_ = false;  // a dead key passed: the client composes the next character
  // What the steps put before the caret since the engine's last reset, to count its characters
  // in the code points input methods delete.
  TextBeforeCaret typed_;
  ExpectedText expected_;  // what the client should show after each step, and what it has shown
  bool unconfirmed_ = false;  // the last report did not show that the typing is before the caret
  // While the client's reports have not shown them (0: shown), the states after the last text or
  // key sent to be applied later, and after the last key forwarded instead of let through.
  std::uint64_t unshownSent_ = 0;
  std::uint64_t unshownKey_ = 0;
};

}  // namespace dotaru
