#include "frontends/core/InputSession.h"

#include <algorithm>
#include <optional>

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

// Code points of what was typed that a deletion may count in: more than a word and the corrected
// one before it (a longer word is left as typed). Counting characters takes longer the more there is.
constexpr std::size_t typedLimit = 128;

// How many code points the last `count` characters typed take. Below U+0300 no code point joins
// another into one character (the steps type a line break as "\n", never "\r\n"): there the
// counts agree without segmenting the text.
std::optional<int> codePointsOfLastCharacters(const TextBeforeCaret& typed, int count) {
  const std::string& text = typed.text();
  const int known = typed.codePoints();
  if (count <= known) {
    const std::size_t from = TextBeforeCaret::codePointStart(text, known - count);
    const bool joinsNothing = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return byte < 0xCC;  // the lead bytes of U+0300 and above are 0xCC and up
    });
    if (joinsNothing) return count;
  }
  return typed.codePointsOfLastCharacters(count);
}

}  // namespace

InputSession::InputSession() : engine_(Deasciifier(PatternTable::shared())), typed_(typedLimit) {}

InputSession::Reply InputSession::key(const KeyPress& key, const SettingsSnapshot& settings, bool correcting,
                                      bool surroundingText, bool passedKeysOvertake) {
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
  Reply reply;
  if (correcting) {
    KeyOutcome outcome = engine_.handle(*input, settings.ignoredWords, settings.spellings, settings.wordChooser);
    TapAction action = std::move(outcome.action);
    // The engine counts characters; an input method deletes code points. Nothing is deleted
    // beyond what the steps typed, nor while the last report may show text typed by something
    // else (an application's edit a state nothing is known of explains): the word stays as typed.
    if (action.isRewrite() && surroundingText) {
      const auto codePoints = codePointsOfLastCharacters(typed_, action.deleteCount);
      if (codePoints && !(unconfirmed_ && *codePoints > 0)) {
        action.deleteCount = *codePoints;
      } else {
        forgetWord();
        action = TapAction::pass();
        outcome.undoneWord.reset();
      }
    }
    reply = {InputMethodPlanner::plan(action, *input, surroundingText), std::move(outcome.undoneWord)};
  } else {
    forgetWord();
    // Its character committed all the same: GTK 4 on X11 with IBus 1.5.27 reorders keys an
    // engine lets through when they come fast.
    reply.steps = InputMethodPlanner::plan(TapAction::pass(), *input, surroundingText);
  }
  // A shortcut is never held back: a forwarded key reaches Wayland clients without its
  // modifiers (Fcitx5 on KWin turned Ctrl+A into a plain A), and it makes the text unknown anyway.
  const bool shortcut = key.command || key.control;
  const bool forwardedInstead = passedKeysOvertake && surroundingText && !shortcut && keepOrder(*input, reply);
  follow(*input, reply, forwardedInstead);
  return reply;
}

// A key let through would land before what the client has not applied yet, this key's own
// deletion and commit included, so it is forwarded behind them; a character after a forwarded key
// is forwarded too rather than committed, as a commit would overtake that key. A correction then
// could delete the wrong characters: the word is left as typed instead (rarely: the client shows a
// forwarded key by the next key or so). Says whether a key that would have been let through is
// forwarded: the characters forwarded after it are followed by it, so they do not prolong that
// wait (but a key let through would overtake them too).
bool InputSession::keepOrder(const KeyInput& input, Reply& reply) {
  if (unshownKey_ && reply.steps.deleteCount > 0) {
    forgetWord();
    reply = {InputMethodPlanner::plan(TapAction::pass(), input, true), std::nullopt};
  }
  auto& steps = reply.steps;
  const bool sendsText = steps.deleteCount > 0 || !steps.commit.empty();
  if (steps.passKey && (sendsText || unshownSent_ || unshownKey_)) {
    steps.passKey = false;
    reply.forwardKey = true;
    return true;
  }
  if (unshownKey_ && !steps.passKey && steps.deleteCount == 0 && steps.commit == input.character) {
    steps.commit.clear();
    reply.forwardKey = true;
  }
  return false;
}

void InputSession::forgetWord() {
  engine_.reset();
  typed_.clear();
}

void InputSession::reset() {
  forgetWord();
  composing_ = false;
  unconfirmed_ = false;
  expected_.moved();
}

void InputSession::surroundingText(std::string_view text, int cursor) {
  const auto report = expected_.report(text, cursor);
  if (report == ExpectedText::Report::unexplained) {
    forgetWord();
    composing_ = false;
  }
  unconfirmed_ = report == ExpectedText::Report::unconfirmed;
  const std::uint64_t shown = expected_.shown();
  if (unshownSent_ <= shown) unshownSent_ = 0;
  if (unshownKey_ <= shown) unshownKey_ = 0;
}

// What each step puts before the caret. A client may report its text between the deletion, the
// commit and the key: each is a state of its own. A key that moves the caret or types what the
// engine does not follow (Tab, a shortcut) leaves nothing known.
void InputSession::follow(const KeyInput& input, const Reply& reply, bool forwardedInstead) {
  const auto& steps = reply.steps;
  if (steps.deleteCount > 0 && steps.deletion == InputMethodSteps::Deletion::surroundingText) {
    typed_.eraseCodePoints(steps.deleteCount);
    unshownSent_ = expected_.eraseCodePoints(steps.deleteCount);
  } else if (steps.deleteCount > 0) {
    typed_.eraseCharacters(steps.deleteCount);
    for (int i = 0; i < steps.deleteCount; ++i) unshownSent_ = expected_.eraseCharacter();
  }
  if (!steps.commit.empty()) {
    typed_.type(steps.commit);
    unshownSent_ = expected_.type(steps.commit);
  }
  if (!steps.passKey && !reply.forwardKey) return;
  std::uint64_t state = 0;
  switch (input.kind) {
    case KeyInput::Kind::text: {
      const std::string_view typed = input.character == "\r" ? std::string_view("\n") : input.character;
      typed_.type(typed);
      state = expected_.type(typed);
      break;
    }
    case KeyInput::Kind::backspace:
      typed_.eraseCharacters(1);
      state = expected_.eraseCharacter();
      break;
    case KeyInput::Kind::reset:
      typed_.clear();
      state = expected_.unknown();
      break;
  }
  if (reply.forwardKey) unshownSent_ = state;
  if (forwardedInstead) unshownKey_ = state;
}

}  // namespace dotaru
