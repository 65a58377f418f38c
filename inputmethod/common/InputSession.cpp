#include "inputmethod/common/InputSession.h"

#include <cstdlib>

#include "DotaruCore/InputMethodPlanner.h"
#include "DotaruCore/KeyClassifier.h"
#include "DotaruCore/KeysymKeyCodes.h"
#include "DotaruCore/PatternTable.h"

namespace dotaru {
namespace {

// Dead keys and Compose start a composition in the client.
bool startsComposition(std::uint32_t keysym) {
  constexpr std::uint32_t firstDeadKey = 0xfe50, lastDeadKey = 0xfe8f, multiKey = 0xff20;
  return (keysym >= firstDeadKey && keysym <= lastDeadKey) || keysym == multiKey;
}

// Caret positions count code points.
int codePoints(const std::string& s) {
  int count = 0;
  for (const char c : s) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

InputSession::InputSession() : engine_(Deasciifier(PatternTable::shared())) {}

InputSession::Reply InputSession::key(const KeyPress& key, const SettingsSnapshot& settings, bool correcting,
                                      bool surroundingText) {
  if (startsComposition(key.keysym)) {
    reset();
    composing_ = true;
    return {};
  }
  const auto input = KeyClassifier::classify(KeysymKeyCodes::fromKeysym(key.keysym), key.command, key.control,
                                             key.option, key.characters);
  if (!input) return {};  // a modifier or a key that types nothing: the word goes on
  if (composing_) {
    reset();  // the client turns this key into a character the engine never sees
    return {};
  }
  if (!correcting) {
    reset();
    // Its character committed all the same: GTK 4 on X11 with IBus 1.5.27 reorders keys an
    // engine lets through when they come fast.
    return {InputMethodPlanner::plan(TapAction::pass(), *input, surroundingText)};
  }
  engine_.ignoredWords = settings.ignoredWords;
  engine_.spellings = settings.spellings;
  KeyOutcome outcome = engine_.handle(*input);
  Reply reply{InputMethodPlanner::plan(outcome.action, *input, surroundingText), std::move(outcome.undoneWord)};
  expect(*input, reply.steps);
  return reply;
}

void InputSession::reset() {
  engine_.reset();
  composing_ = false;
  forgetCaret();
}

void InputSession::surroundingCaret(int cursor) {
  if (expectedCursor_ && cursor != *expectedCursor_) {
    if (std::abs(cursor - *expectedCursor_) <= unconfirmed_) return;  // the client is still applying earlier keys
    engine_.reset();
    composing_ = false;
  }
  expectedCursor_ = cursor;
  unconfirmed_ = 0;
}

// Where the caret goes after the steps, while it can be known.
void InputSession::expect(const KeyInput& input, const InputMethodSteps& steps) {
  if (!expectedCursor_) return;
  const int committed = codePoints(steps.commit);
  int moved = committed - steps.deleteCount;
  unconfirmed_ += committed + steps.deleteCount;
  if (steps.passKey) {
    // Only a passed Backspace has a known effect; Return may make the application do anything.
    if (input.kind != KeyInput::Kind::backspace) return forgetCaret();
    --moved;
    ++unconfirmed_;
  }
  *expectedCursor_ += moved;
}

void InputSession::forgetCaret() {
  expectedCursor_.reset();
  unconfirmed_ = 0;
}

}  // namespace dotaru
