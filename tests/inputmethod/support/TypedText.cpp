/*
 * Replays ASCII input through a fresh TypingEngine and applies its actions to a string, so a real
 * client's text can be compared with the result.
 */
#include "TypedText.h"

#include "DotaruCore/PatternTable.h"
#include "DotaruCore/TypingEngine.h"

namespace dotaru::test {
namespace {

// Counts UTF-8 characters, not bytes: continuation bytes (10xxxxxx) go first, then the lead byte,
// so one deletion turns "aş" into "a".
void dropCharacters(std::string& text, int count) {
  for (; count > 0 && !text.empty(); --count) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    text.pop_back();
  }
}

}  // namespace

std::string typedText(const std::string& typed, const SharedWordSet& ignoredWords, const SharedSpellingMap& spellings) {
  TypingEngine engine{Deasciifier(PatternTable::shared())};
  engine.ignoredWords = ignoredWords;
  engine.spellings = spellings;
  std::string text;
  for (const char c : typed) {
    const std::string key = c == '\n' ? "\r" : std::string(1, c);
    const auto action = engine.handle(KeyInput::text(key)).action;
    if (action.isRewrite()) {
      dropCharacters(text, action.deleteCount);
      text += action.insert;
    }
    // A forwarded key lands after the inserted text.
    if (!action.isRewrite() || action.forwardKey) text += c;
  }
  return text;
}

}  // namespace dotaru::test
