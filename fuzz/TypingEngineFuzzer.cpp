// The typing engine against a model of a text field: keys typed, Backspace and resets in any
// order, each outcome carried out on the field as the tap carries it out. The engine never
// deletes more than was typed since the last reset, and a Backspace right after a correction
// brings back exactly the text that was there before the key that made it.
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DotaruCore/Text.h"
#include "DotaruCore/TokenFilter.h"
#include "DotaruCore/TypingEngine.h"
#include "fuzz/Check.h"

namespace {

using dotaru::KeyInput;
using dotaru::KeyOutcome;

// Keys a person types: letters the engine corrects and others, Turkish letters, the keys that
// finish a word, characters of other scripts. Each stands alone as a character.
const std::vector<std::string> keys = {
    "a", "b", "c", "d", "e", "g", "h", "i", "k", "l", "m", "n", "o", "r", "s", "t", "u", "v", "y", "z",
    "C", "G", "I", "O", "S", "U", "A", "ç", "ğ", "ı", "İ", "ö", "ş", "ü", "Ş", "é",
    "0", "7", "-", "@", "_", "/", " ", "\r", ".", ",", ";", ":", "!", "?", ")", "\"",
    "'", "\t", "日", "🙂", "x",
};

// The text before the caret, one entry a character, and how much of it the engine may touch.
struct Field {
  std::vector<std::string> characters;
  std::size_t untouchable = 0;  // leading characters that were there at the last reset

  void type(std::string_view text) {
    for (auto& c : dotaru::text::characters(text)) characters.push_back(std::move(c));
  }
  void backspace() {
    if (!characters.empty()) characters.pop_back();
    untouchable = std::min(untouchable, characters.size());
  }
  void press(const KeyInput& key) {
    if (key.kind == KeyInput::Kind::text) type(key.character);
    if (key.kind == KeyInput::Kind::backspace) backspace();
    if (key.kind == KeyInput::Kind::reset) untouchable = characters.size();
  }
  std::string text() const {
    std::string out;
    for (const auto& c : characters) out += c;
    return out;
  }
};

std::shared_ptr<const dotaru::SpellingMap> spellings(FuzzedDataProvider& in) {
  // The user's own spellings, some longer or shorter than the typed word.
  static const char* const pairs[][2] = {{"dgl", "değil"}, {"cok", "çok"}, {"nasilsin", "nasılsın"},
                                         {"tmm", "tamam"}, {"istanbul", "İstanbul"}, {"sey", "ş"}};
  dotaru::SpellingMap map;
  for (const auto& pair : pairs)
    if (in.ConsumeBool()) map.emplace(dotaru::TokenFilter::spellingKey(pair[0]), pair[1]);
  return std::make_shared<const dotaru::SpellingMap>(std::move(map));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const dotaru::Deasciifier deasciifier(dotaru::PatternTable::shared());
  FuzzedDataProvider in(data, size);
  dotaru::TypingEngine engine(deasciifier);
  engine.spellings = spellings(in);
  if (in.ConsumeBool()) engine.ignoredWords = std::make_shared<const dotaru::WordSet>(dotaru::WordSet{"cok"});

  Field field;
  field.type("önceki satır ");  // written before Dotaru started: never the engine's to delete
  field.untouchable = field.characters.size();
  std::optional<std::string> beforeCorrection;  // the field before the key that corrected a word

  while (in.remaining_bytes() > 0) {
    const std::size_t choice = in.ConsumeIntegralInRange<std::size_t>(0, keys.size() + 1);
    const KeyInput key = choice < keys.size()    ? KeyInput::text(keys[choice])
                         : choice == keys.size() ? KeyInput::backspace()
                                                 : KeyInput::reset();
    const std::string before = field.text();
    const KeyOutcome outcome = engine.handle(key);
    const auto& action = outcome.action;
    if (action.isRewrite()) {
      FUZZ_CHECK(action.deleteCount >= 0);
      FUZZ_CHECK(static_cast<std::size_t>(action.deleteCount) <= field.characters.size() - field.untouchable);
      for (int i = 0; i < action.deleteCount; ++i) field.characters.pop_back();
      field.type(action.insert);
      if (action.forwardKey) field.press(key);
    } else {
      field.press(key);
    }

    if (key.kind == KeyInput::Kind::backspace && beforeCorrection) {
      FUZZ_CHECK(outcome.undoneWord.has_value());
      FUZZ_CHECK(field.text() == *beforeCorrection);
    }
    const bool corrected = action.isRewrite() && key.kind == KeyInput::Kind::text && key.character != "\r";
    beforeCorrection = corrected ? std::optional(before) : std::nullopt;
  }
  return 0;
}
