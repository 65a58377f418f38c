#include <gtest/gtest.h>

#include "frontends/core/ContextKeys.h"

namespace dotaru {
namespace {

constexpr unsigned gKeycode = 34;

ContextKeys::Key typed(char c, unsigned keycode = 30) {
  ContextKeys::Key key;
  key.press.keysym = static_cast<unsigned char>(c);
  key.press.characters = std::string(1, c);
  key.shortcut.keysym = key.press.keysym;
  key.keycode = keycode;
  return key;
}

// The default toggle, Ctrl+Alt+Super+G.
ContextKeys::Key toggle(bool release = false) {
  ContextKeys::Key key = typed('g', gKeycode);
  key.press.command = key.press.control = true;
  key.shortcut.control = key.shortcut.alt = key.shortcut.super = true;
  key.release = release;
  return key;
}

const ContextKeys::Client field{true, false};

// Types the text and gives what the client shows after the steps.
std::string typeInto(ContextKeys& keys, const std::string& text, const ContextKeys::Client& client, bool correcting) {
  std::string shown;
  const SettingsSnapshot settings;
  for (const char c : text) {
    const auto outcome = keys.key(typed(c), client, settings, correcting);
    shown.erase(shown.size() - std::min<std::size_t>(shown.size(), outcome.steps.deleteCount));
    shown += outcome.steps.commit;
    if (outcome.steps.passKey) shown += c;
  }
  return shown;
}

TEST(ContextKeys, CorrectsOnlyWhereTheTrayCorrectsAndTheFieldIsServedAndNotSecret) {
  struct Case {
    const char* name;
    ContextKeys::Client client;
    bool correcting;
    const char* shown;
  } const cases[] = {
      {"Served", field, true, "çok "},
      {"TrayNotCorrecting", field, false, "cok "},
      {"NoSurroundingText", {false, false}, true, "cok "},
      {"Secret", {true, true}, true, "cok "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContextKeys keys;
    EXPECT_EQ(typeInto(keys, "cok ", c.client, c.correcting), c.shown);
  }
}

// A shortcut held down reaches the tray once; its repeats and its release never reach the field.
TEST(ContextKeys, AShortcutGoesToTheTrayOnceAndItsKeyStaysOutOfTheField) {
  ContextKeys keys;
  const SettingsSnapshot settings;
  const auto press = keys.key(toggle(), field, settings, false);
  EXPECT_EQ(press.shortcut, "toggleDotaru");
  EXPECT_FALSE(press.steps.passKey);
  const auto repeat = keys.key(toggle(), field, settings, false);
  EXPECT_EQ(repeat.shortcut, std::nullopt);
  EXPECT_FALSE(repeat.steps.passKey);
  EXPECT_FALSE(keys.key(toggle(true), field, settings, false).steps.passKey);
  // Released: another key's release passes, and the next press is a press again.
  EXPECT_TRUE(keys.key(toggle(true), field, settings, false).steps.passKey);
  EXPECT_EQ(keys.key(toggle(), field, settings, false).shortcut, "toggleDotaru");
}

TEST(ContextKeys, AShortcutInAFieldNotServedPassesAsTyping) {
  ContextKeys keys;
  const auto outcome = keys.key(toggle(), {false, false}, SettingsSnapshot(), true);
  EXPECT_EQ(outcome.shortcut, std::nullopt);
  EXPECT_TRUE(outcome.steps.passKey);
}

// The focus leaving with a shortcut held: the release in the next field is that field's.
TEST(ContextKeys, AFocusChangeForgetsAHeldShortcutAndTheWord) {
  ContextKeys keys;
  const SettingsSnapshot settings;
  keys.key(toggle(), field, settings, false);
  keys.focusChanged();
  EXPECT_TRUE(keys.key(toggle(true), field, settings, false).steps.passKey);
  // The word typed before the focus change is not the caret's any more.
  typeInto(keys, "co", field, true);
  keys.focusChanged();
  EXPECT_EQ(typeInto(keys, "k ", field, true), "k ");
}

}  // namespace
}  // namespace dotaru
