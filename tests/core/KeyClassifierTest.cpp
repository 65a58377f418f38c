/*
 * Runs one table of key events through KeyClassifier::classify and compares the result with the
 * expected input for the engine. A row passes a key code, three modifier flags and the text the
 * key carries, and expects a text input, a backspace, a reset, or an empty optional. The table
 * also fixes which rule wins when several could apply: Command or Control first, then particular
 * key codes, and the carried text last.
 */
#include <gtest/gtest.h>

#include "DotaruCore/KeyClassifier.h"
#include "DotaruCore/KeyCode.h"

namespace dotaru {
namespace {

// Rows fill this by position, so the three flags must stay in the order command, control, option,
// which is also the order classify takes them. There is no Shift flag: Shift shows up only in the
// text, as in the rows where "A" stands for a shifted letter.
struct Key {
  // Also becomes the suffix of the generated test name, so GoogleTest needs it to be unique and
  // made of letters, digits or underscores.
  const char* name;
  std::uint16_t code;
  bool command, control, option;
  std::string characters;
  // An empty optional is an expectation of its own: the key yields no input at all, which differs
  // from yielding a reset.
  std::optional<KeyInput> expected;
};

// GoogleTest finds this overload through the namespace of Key, so it must stay beside the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const Key& key, std::ostream* os) { *os << key.name; }

constexpr std::uint16_t letterA = 0;  // what the hook reports for a plain key
// An optional that holds a value, so comparing it with an empty result fails.
const std::optional<KeyInput> reset = KeyInput::reset();
const std::optional<KeyInput> nothing = std::nullopt;
std::optional<KeyInput> text(const char* c) { return KeyInput::text(c); }

class KeyClassifierTest : public testing::TestWithParam<Key> {};

TEST_P(KeyClassifierTest, Classifies) {
  const Key& k = GetParam();
  EXPECT_EQ(KeyClassifier::classify(k.code, k.command, k.control, k.option, k.characters), k.expected);
}

// The code and the text have to be judged together. Return with empty text still gives "\r", while
// "\r" on a plain key resets. Empty text on a plain key gives nothing, but with Command held it
// resets. Length is counted in characters as a reader sees them, not in bytes or code points: an s
// with a combining mark and a two-part flag pass as text, whereas "´e" is two characters and
// resets.
INSTANTIATE_TEST_SUITE_P(Keys, KeyClassifierTest,
                         testing::Values(
                             // Shortcuts reset before anything else, whatever the key.
                             Key{"CommandA", letterA, true, false, false, "a", reset},
                             Key{"ControlA", letterA, false, true, false, "\x01", reset},
                             Key{"CommandBackspace", KeyCode::Delete, true, false, false, "\x7f", reset},
                             Key{"CommandReturn", KeyCode::Return, true, false, false, "\r", reset},
                             Key{"CommandDeadKey", letterA, true, false, false, "", reset},
                             // Backspace.
                             Key{"Backspace", KeyCode::Delete, false, false, false, "\x7f", KeyInput::backspace()},
                             Key{"OptionBackspace", KeyCode::Delete, false, false, true, "\x7f", reset},
                             // Return and Enter finish a word, with or without Option, whatever text they carry.
                             Key{"Return", KeyCode::Return, false, false, false, "\r", text("\r")},
                             Key{"OptionReturn", KeyCode::Return, false, false, true, "\r", text("\r")},
                             Key{"ReturnWithoutText", KeyCode::Return, false, false, false, "", text("\r")},
                             Key{"KeypadEnter", KeyCode::KeypadEnter, false, false, false, "\x03", text("\r")},
                             // Tab and navigation reset, also when they carry no text at all.
                             Key{"Tab", KeyCode::Tab, false, false, false, "\t", reset},
                             Key{"ShiftTab", KeyCode::Tab, false, false, false, "\x19", reset},
                             Key{"LeftArrow", KeyCode::LeftArrow, false, false, false, "\xEF\x9C\x82", reset},
                             Key{"RightArrowWithoutText", KeyCode::RightArrow, false, false, false, "", reset},
                             Key{"DownArrow", KeyCode::DownArrow, false, false, false, "", reset},
                             Key{"UpArrow", KeyCode::UpArrow, false, false, false, "", reset},
                             Key{"Home", KeyCode::Home, false, false, false, "", reset},
                             Key{"End", KeyCode::End, false, false, false, "", reset},
                             Key{"PageUp", KeyCode::PageUp, false, false, false, "", reset},
                             Key{"PageDown", KeyCode::PageDown, false, false, false, "", reset},
                             Key{"Escape", KeyCode::Escape, false, false, false, "\x1b", reset},
                             Key{"ForwardDelete", KeyCode::ForwardDelete, false, false, false, "\xEF\x9C\xA8", reset},
                             // Text.
                             Key{"Space", letterA, false, false, false, " ", text(" ")},
                             Key{"ShiftLetter", letterA, false, false, false, "A", text("A")},
                             Key{"OptionLetter", letterA, false, false, true, "ç", text("ç")},
                             Key{"TurkishLetter", letterA, false, false, false, "ğ", text("ğ")},
                             Key{"DecomposedCharacter", letterA, false, false, false, "s\xCC\xA7", text("s\xCC\xA7")},
                             Key{"Flag", letterA, false, false, false, "🇹🇷", text("🇹🇷")},
                             Key{"LastBeforeFunctionKeys", letterA, false, false, false, "\xEF\x9B\xBF",
                                 text("\xEF\x9B\xBF")},
                             // Dead keys are ignored; two characters at once reset.
                             Key{"DeadKey", letterA, false, false, false, "", nothing},
                             Key{"OptionDeadKey", letterA, false, false, true, "", nothing},
                             Key{"TwoCharacters", letterA, false, false, false, "´e", reset},
                             // Control and function-key characters reset.
                             Key{"F1", letterA, false, false, false, "\xEF\x9C\x84", reset},
                             Key{"LastFunctionKeyCharacter", letterA, false, false, false, "\xEF\xA3\xBF", reset},
                             Key{"DeleteCharacterOnOtherKey", letterA, false, false, false, "\x7f", reset},
                             Key{"CarriageReturnOnOtherKey", letterA, false, false, false, "\r", reset},
                             Key{"CrLfIsOneCharacter", letterA, false, false, false, "\r\n", reset},
                             // Bytes that are no UTF-8 never reach the engine's word.
                             Key{"InvalidUtf8", letterA, false, false, false, "\xFF", reset}),
                         [](const testing::TestParamInfo<Key>& info) { return info.param.name; });

}  // namespace
}  // namespace dotaru
