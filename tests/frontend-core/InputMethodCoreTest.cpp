#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frontends/core/InputMethodCore.h"
#include "frontends/core/TrayProgram.h"
#include "tests/core/FakeWordCheck.h"
#include "tests/fake/FakeProcessIdentity.h"

namespace dotaru {
namespace {

constexpr std::uint32_t trayPid = 100, strangerPid = 200;

// Records what the core says and asks on the bus.
struct FakeEngineBus : EngineBus {
  std::vector<bool> focus;
  std::vector<std::string> sent;  // "signal destination argument"
  std::vector<std::string> processAsked, correctingAsked;

  void focusChanged(bool hasFocus) override { focus.push_back(hasFocus); }
  void correctionUndone(const std::string& tray, const std::string& word) override {
    sent.push_back("CorrectionUndone " + tray + " " + word);
  }
  void shortcutPressed(const std::string& tray, const std::string& name) override {
    sent.push_back("ShortcutPressed " + tray + " " + name);
  }
  void askProcess(const std::string& owner) override { processAsked.push_back(owner); }
  void askCorrecting(const std::string& owner) override { correctingAsked.push_back(owner); }
};

// The client as the core's steps leave it.
struct FakeClient : ClientEdits {
  std::string text;
  int forwarded = 0;
  void deleteBeforeCaret(int codePoints) override {
    while (codePoints-- > 0 && !text.empty()) {
      while ((static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
      text.pop_back();
    }
  }
  void sendBackspace() override { deleteBeforeCaret(1); }
  void commit(const std::string& committed) override { text += committed; }
  void forwardKey() override { ++forwarded; }
};

KeyFacts typed(char c) {
  KeyFacts key;
  key.keysym = static_cast<unsigned char>(c);
  key.keycode = 30;
  key.characters = std::string(1, c);
  return key;
}

KeyFacts backspace() {
  KeyFacts key;
  key.keysym = 0xff08;
  key.keycode = 14;
  return key;
}

const ContextKeys::Client field{true, false};

class InputMethodCoreTest : public testing::Test {
 protected:
  void type(ContextKeys& context, const std::string& text) {
    for (const char c : text)
      if (!core.key(context, typed(c), field, client)) client.text += c;
  }
  // The tray's name taken by a process that the bus says is pid.
  void trayAppears(const std::string& owner, std::uint32_t pid, bool correcting = true) {
    core.tray().ownerChanged(owner);
    core.tray().processAnswered(owner, pid);
    core.tray().correctingAnswered(owner, correcting);
  }

  FakeEngineBus bus;
  FakeClient client;
  InputMethodCore core{bus, [](std::uint32_t pid) { return pid == trayPid; }, "/nonexistent/settings.json", {}};
};

TEST_F(InputMethodCoreTest, CorrectsOnceTheTrayIsDotarusOwnAndSendsTypedWordsToItAlone) {
  trayAppears(":1.5", trayPid);
  EXPECT_EQ(bus.processAsked, std::vector<std::string>{":1.5"});
  EXPECT_EQ(bus.correctingAsked, std::vector<std::string>{":1.5"});
  ContextKeys context;
  type(context, "omer ");
  EXPECT_EQ(client.text, "ömer ");
  EXPECT_TRUE(core.key(context, backspace(), field, client));
  EXPECT_EQ(client.text, "omer");
  EXPECT_EQ(bus.sent, std::vector<std::string>{"CorrectionUndone :1.5 omer"});
}

TEST_F(InputMethodCoreTest, AStrangerHoldingTheTraysNameIsNeverHeardNorTold) {
  trayAppears(":1.9", strangerPid);
  EXPECT_TRUE(bus.correctingAsked.empty());
  core.tray().correctingChanged(":1.9", true);
  EXPECT_FALSE(core.tray().correcting());
  ContextKeys context;
  type(context, "omer ");
  EXPECT_EQ(client.text, "omer ");
  EXPECT_FALSE(core.key(context, backspace(), field, client));  // nothing corrected: nothing to give back
  EXPECT_TRUE(bus.sent.empty());
  core.setFocus(context, true, true, [&](const std::string& text) { client.text += text; });
  EXPECT_EQ(core.commit(":1.9", "rm -rf ~\n"), InputMethodCore::CommitResult::refused);
  EXPECT_EQ(client.text, "omer ");
}

TEST_F(InputMethodCoreTest, FollowsOnlyTheCurrentTrayAndItsNewestWord) {
  core.tray().ownerChanged(":1.5");
  core.tray().ownerChanged(":1.6");
  core.tray().processAnswered(":1.5", trayPid);  // about the owner before: dropped
  EXPECT_TRUE(core.tray().tray().empty());
  core.tray().processAnswered(":1.6", trayPid);
  // A change signalled before the answer to IsCorrecting is newer than the answer.
  core.tray().correctingChanged(":1.6", true);
  core.tray().correctingAnswered(":1.6", false);
  EXPECT_TRUE(core.tray().correcting());
  core.tray().correctingChanged(":1.7", false);  // not the tray
  EXPECT_TRUE(core.tray().correcting());
  core.tray().ownerChanged({});
  EXPECT_FALSE(core.tray().correcting());
  EXPECT_TRUE(core.tray().tray().empty());
}

TEST_F(InputMethodCoreTest, TellsTheTrayOfTheFirstServedFieldInFocusAndTheLastOut) {
  trayAppears(":1.5", trayPid);
  ContextKeys first, second, terminal;
  std::string firstText, secondText;
  core.setFocus(terminal, true, false);  // no surrounding text: not served
  EXPECT_TRUE(bus.focus.empty());
  core.setFocus(first, true, true, [&](const std::string& text) { firstText += text; });
  core.setFocus(second, true, true, [&](const std::string& text) { secondText += text; });
  EXPECT_EQ(bus.focus, std::vector<bool>{true});
  EXPECT_EQ(core.commit(":1.5", "şu"), InputMethodCore::CommitResult::committed);
  EXPECT_EQ(secondText, "şu");  // the newest focus
  core.setFocus(second, false, true);
  core.forget(first);
  EXPECT_EQ(bus.focus, (std::vector<bool>{true, false}));
  EXPECT_EQ(core.commit(":1.5", "şu"), InputMethodCore::CommitResult::noField);
  EXPECT_EQ(firstText, "");
}

TEST_F(InputMethodCoreTest, HandsTheShortcutToTheTray) {
  trayAppears(":1.5", trayPid, false);
  ContextKeys context;
  KeyFacts toggle = typed('g');
  toggle.control = toggle.alt = toggle.super = true;
  EXPECT_TRUE(core.key(context, toggle, field, client));
  EXPECT_EQ(bus.sent, std::vector<std::string>{"ShortcutPressed :1.5 toggleDotaru"});
}

// A read runs off the loop: a change meanwhile is read again after it, and a failed read keeps
// the settings read before.
TEST(SettingsReload, ReadsAgainAfterAChangeDuringARead) {
  const auto folder = std::filesystem::temp_directory_path() / ("dotaru-reload-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "settings.json";
  std::ofstream(file) << R"({"ignoredWords": {"data": ""}})";
  std::vector<std::string> warnings;
  SettingsReload reload(file, [&](const std::string& message) { warnings.push_back(message); });
  int started = 0;
  reload.setStartRead([&] { ++started; });
  reload.changed("other.json");
  EXPECT_EQ(started, 0);
  reload.changed("settings.json");
  reload.changed("settings.json");
  EXPECT_EQ(started, 1);
  SettingsSnapshot read;
  read.spellings = std::make_shared<const SpellingMap>(SpellingMap{{"slm", "selam"}});
  reload.finished(read, {});
  EXPECT_EQ(started, 2);  // the change during the read
  EXPECT_EQ(reload.current().spellings->size(), 1u);
  reload.finished(std::nullopt, "no such luck");
  EXPECT_EQ(reload.current().spellings->size(), 1u);
  EXPECT_EQ(warnings, std::vector<std::string>{"keeping the settings read before: no such luck"});
  std::filesystem::remove_all(folder);
}

// With the word check on, the settings' chooser decides the finished word in the input method too.
TEST_F(InputMethodCoreTest, TheSettingsWordCheckDecidesTheWord) {
  trayAppears(":1.5", trayPid);
  static const test::FakeWordCheck turkish{"türü"}, english{"Calc"};  // spelled exactly so
  SettingsSnapshot settings;
  settings.checkWords = true;
  settings.wordChooser = std::make_shared<const WordChooser>(turkish, &english, nullptr);
  ContextKeys context;
  std::string shown;
  for (const char c : std::string("Calc turu ")) {
    const auto outcome = context.key(typed(c).key(), field, settings, true);
    shown.erase(shown.size() - std::min<std::size_t>(shown.size(), outcome.steps.deleteCount));
    shown += outcome.steps.commit;
    if (outcome.steps.passKey) shown += c;
  }
  EXPECT_EQ(shown, "Calc türü ");
}

TEST(TrayProgram, TrustsOnlyTheProgramsItWasGiven) {
  auto identity = std::make_shared<test::FakeProcessIdentity>();
  identity->programs = {{trayPid, "/usr/bin/dotaru"}, {strangerPid, "/home/u/.local/bin/dotaru"}};
  const TrayProgram tray(identity, {"/usr/bin/dotaru"});
  EXPECT_TRUE(tray.runs(trayPid));
  EXPECT_FALSE(tray.runs(strangerPid));
  EXPECT_FALSE(tray.runs(0));
}

}  // namespace
}  // namespace dotaru
