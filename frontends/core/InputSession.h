#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "DotaruCore/InputMethodSteps.h"
#include "DotaruCore/TypingEngine.h"
#include "frontends/core/KeyPress.h"
#include "frontends/core/SettingsSnapshot.h"

namespace dotaru {

// The typing engine of one input context: classifies keys as the X11 tap does, plans their
// steps, and forgets the word whenever the text may have changed without typing.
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
  // in characters or, as GTK 4 on GNOME Wayland reports, in bytes. Text before the caret that the
  // typing since the last reset does not explain (a click the client did not report, text the
  // application changed) resets; reports of earlier keys arriving late do not.
  void surroundingText(std::string_view text, int cursor);

 private:
  bool keepOrder(const KeyInput& input, Reply& reply);
  void expect(const KeyInput& input, const Reply& reply);
  void expectAfter(std::string_view typedText, int deleted);

  TypingEngine engine_;
  bool composing_ = false;  // a dead key passed: the client composes the next character
  // What the keys since the last reset put before the caret (its last characters), after each
  // key the client has not yet reported on, oldest first; the front is what it reported last.
  std::deque<std::string> expected_{std::string()};
  bool unknownStart_ = true;  // the first state is the reset's: nothing known, any text fits
  // Each state's number, counted since the session began: the newest is statesSent_.
  std::uint64_t statesSent_ = 0;
  // The states after the last text sent and after the last key forwarded, while the client's
  // reports have not shown them (0: shown).
  std::uint64_t unshownText_ = 0;
  std::uint64_t unshownKey_ = 0;
};

}  // namespace dotaru
