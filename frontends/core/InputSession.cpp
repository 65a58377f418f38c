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

constexpr int expectedLimit = 16;            // characters before the caret compared with the client's
constexpr int shortestWindow = 8;            // characters of a window around the caret worth comparing
constexpr std::size_t unreportedLimit = 256;  // states a client's report may lag behind

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int codePoints(std::string_view s) {
  int count = 0;
  for (const char c : s) count += !continues(c);
  return count;
}

// The byte offset where the code point at the given index starts (the end for the count).
std::size_t lastCodePointsStart(std::string_view s, int index) {
  std::size_t at = 0;
  for (int seen = 0; at < s.size(); ++at) {
    if (continues(s[at])) continue;
    if (seen++ == index) return at;
  }
  return s.size();
}

// The text before the caret, with the caret counted in code points or in bytes.
std::optional<std::string_view> beforeCaret(std::string_view text, int cursor, bool inBytes) {
  if (cursor < 0) return std::nullopt;
  if (inBytes) {
    const auto at = static_cast<std::size_t>(cursor);
    if (at > text.size() || (at < text.size() && continues(text[at]))) return std::nullopt;
    return text.substr(0, at);
  }
  if (cursor > codePoints(text)) return std::nullopt;
  return text.substr(0, lastCodePointsStart(text, cursor));
}

// Whether the client's text before the caret can follow from the expected typing. A client may
// send less than was typed: only the caret's paragraph (the text then starts after a line break)
// or a window around the caret (GTK 4 on GNOME Wayland), long enough still to tell.
bool fits(std::string_view before, std::string_view expected) {
  if (before.size() >= expected.size()) return before.ends_with(expected);
  if (!expected.ends_with(before)) return false;
  return expected[expected.size() - before.size() - 1] == '\n' || codePoints(before) >= shortestWindow;
}

bool explains(std::string_view expected, std::string_view text, int cursor) {
  for (const bool inBytes : {false, true})
    if (const auto before = beforeCaret(text, cursor, inBytes); before && fits(*before, expected)) return true;
  return false;
}

}  // namespace

InputSession::InputSession() : engine_(Deasciifier(PatternTable::shared())) {}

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
    engine_.ignoredWords = settings.ignoredWords;
    engine_.spellings = settings.spellings;
    KeyOutcome outcome = engine_.handle(*input);
    reply = {InputMethodPlanner::plan(outcome.action, *input, surroundingText), std::move(outcome.undoneWord)};
  } else {
    reset();
    // Its character committed all the same: GTK 4 on X11 with IBus 1.5.27 reorders keys an
    // engine lets through when they come fast.
    reply.steps = InputMethodPlanner::plan(TapAction::pass(), *input, surroundingText);
  }
  const bool forwardedInstead = passedKeysOvertake && surroundingText && keepOrder(*input, reply);
  expect(*input, reply);
  if (forwardedInstead) unshownKey_ = statesSent_;
  else if (reply.steps.deleteCount > 0 || !reply.steps.commit.empty()) unshownText_ = statesSent_;
  return reply;
}

// A key let through would land before what the client has not applied yet, this key's own
// deletion and commit included, so it is forwarded behind them; a character after a forwarded key
// is forwarded too rather than committed, as a commit would overtake that key. A correction then
// could delete the wrong characters: the word is left as typed instead (rarely: the client shows a
// forwarded key by the next key or so). Says whether a key that would have been let through is
// forwarded: the characters forwarded after it are followed by it, so they do not prolong the wait.
bool InputSession::keepOrder(const KeyInput& input, Reply& reply) {
  if (unshownKey_ && reply.steps.deleteCount > 0) {
    engine_.reset();
    reply = {InputMethodPlanner::plan(TapAction::pass(), input, true), std::nullopt};
  }
  auto& steps = reply.steps;
  const bool sendsText = steps.deleteCount > 0 || !steps.commit.empty();
  if (steps.passKey && (sendsText || unshownText_ || unshownKey_)) {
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

void InputSession::reset() {
  engine_.reset();
  composing_ = false;
  expected_.assign(1, std::string());
  unknownStart_ = true;
}

void InputSession::surroundingText(std::string_view text, int cursor) {
  for (auto state = expected_.rbegin(); state != expected_.rend(); ++state) {
    if (!explains(*state, text, cursor)) continue;
    // What was sent up to this state is shown (a reset's empty state shows nothing).
    if (!(unknownStart_ && state == expected_.rend() - 1)) {
      const auto number = statesSent_ - static_cast<std::uint64_t>(state - expected_.rbegin());
      if (unshownText_ <= number) unshownText_ = 0;
      if (unshownKey_ <= number) unshownKey_ = 0;
    }
    // Clients repeat older text too (GTK 4 on GNOME Wayland reports well behind its keys), so
    // every recent state stays; only what preceded the typing, unknown since the reset, no longer
    // explains anything once the client has shown some of the typing.
    if (state != expected_.rend() - 1 && unknownStart_) {
      expected_.pop_front();
      unknownStart_ = false;
    }
    return;
  }
  reset();
  unshownText_ = unshownKey_ = 0;  // the client's text changed otherwise: nothing known is waiting
}

// What each key puts before the caret, as far as typing can know it. A client may report its
// text between the deletion, the commit and a key let through: each is a state of its own.
void InputSession::expect(const KeyInput& input, const Reply& reply) {
  const auto& steps = reply.steps;
  if (steps.deleteCount > 0) expectAfter({}, steps.deleteCount);
  if (!steps.commit.empty()) expectAfter(steps.commit, 0);
  if (!steps.passKey && !reply.forwardKey) return;
  if (input.kind == KeyInput::Kind::backspace) expectAfter({}, 1);
  else if (input.kind == KeyInput::Kind::text) expectAfter(input.character == "\r" ? "\n" : input.character, 0);
}

void InputSession::expectAfter(std::string_view typedText, int deleted) {
  std::string next = expected_.back();
  // Deleting more than is known leaves nothing known: an empty expectation explains any text.
  next.resize(deleted > codePoints(next) ? 0 : lastCodePointsStart(next, codePoints(next) - deleted));
  next += typedText;
  next.erase(0, lastCodePointsStart(next, codePoints(next) - std::min(codePoints(next), expectedLimit)));
  expected_.push_back(std::move(next));
  ++statesSent_;
  if (expected_.size() > unreportedLimit) {
    expected_.pop_front();
    unknownStart_ = false;
  }
}

}  // namespace dotaru
