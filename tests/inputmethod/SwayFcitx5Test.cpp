// Fcitx5 on a headless sway session (no Xwayland) with Dotaru's addon, installed as its package
// installs it, and a stand-in tray: GTK 3 and Qt 6 Wayland clients over Fcitx5's D-Bus frontend
// (Qt 6.4 has no text-input v3), wtype typing through sway's virtual keyboard. The session starts
// once for the whole binary. Fast prose only in GTK 3: the Qt 6 module tells its text many keys
// late, so words after a Return go through as typed (see X11Fcitx5Test).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "DotaruSettings.h"
#include "FakeTray.h"
#include "SwayFcitx5Session.h"
#include "TurkishProse.h"
#include "TypedText.h"
#include "WrongWords.h"

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;
SwayFcitx5Session* session = nullptr;
std::unique_ptr<FakeTray> tray;

class Session : public testing::Environment {
 public:
  void SetUp() override {
    // Read by the addon when Fcitx5 loads it.
    session = new SwayFcitx5Session(DOTARU_BUILD_FOLDER, [] { DotaruSettings::write("org.xfce.mousepad"); });
    tray = std::make_unique<FakeTray>(true, session->desktop().folder());
    // The addon hears the tray on the session bus while the keys come through Fcitx5: a
    // correction shows that it has heard.
    const bool heard = TestDesktop::waitUntil([] {
      auto& field = session->freshClient(TextClient::Kind::gtk3);
      session->type("cok ", 5);
      return field.settledText("çok ", 500ms) == "çok ";
    }, 30s);
    if (!heard) throw std::runtime_error("Dotaru's addon does not correct in GTK 3 on sway");
  }
  void TearDown() override {
    tray.reset();
    delete session;
    session = nullptr;
  }
};
const auto* registered = testing::AddGlobalTestEnvironment(new Session);

// Waits until the client shows the text; says what it shows otherwise.
testing::AssertionResult shows(const TextClient& client, const std::string& text) {
  const auto shown = client.settledText(text);
  if (shown == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << TextClient::name(client.kind) << " shows \"" << shown << "\", not \"" << text
                                     << "\"";
}

// Each case types into a new client with one wtype call (see freshClient).
class Sway : public testing::TestWithParam<TextClient::Kind> {
 protected:
  void SetUp() override { tray->setCorrecting(true); }
  TextClient& field() { return session->freshClient(GetParam()); }
};

TEST_P(Sway, CorrectsTheWordsAndBackspaceRightAfterGivesTheTypedWordBack) {
  auto& client = field();
  session->type("nasilsin omer ", 5, {"BackSpace", "space"});
  EXPECT_TRUE(shows(client, "nasılsın omer "));
}

TEST_P(Sway, CorrectsAWordFinishedByReturn) {
  auto& client = field();
  session->type("nasilsin\nomer ", 5);
  EXPECT_TRUE(shows(client, "nasılsın\nömer "));
}

TEST_P(Sway, LeavesAnApplicationThatIsNotEnabledAlone) {
  tray->setCorrecting(false);
  auto& client = field();
  session->type("nasilsin omer\ncok ", 5);
  EXPECT_TRUE(shows(client, "nasilsin omer\ncok "));
}

std::string kindName(const testing::TestParamInfo<TextClient::Kind>& info) { return TextClient::id(info.param); }
INSTANTIATE_TEST_SUITE_P(Fcitx5, Sway, testing::Values(TextClient::Kind::gtk3, TextClient::Kind::qt6), kindName);

class SwayGtk3 : public Sway {};

// Prose typed fast: exactly the text the typing engine's outcomes give.
TEST_P(SwayGtk3, FastTypingGivesExactlyTheTextTheTypingEnginePrescribes) {
  const auto typed = turkishProse(150);
  const auto expected = typedText(typed, DotaruSettings::ignoredWords(), DotaruSettings::spellings());
  ASSERT_NE(expected, typed);
  auto& client = field();
  session->type(typed, 5);
  const auto shown = client.settledText(expected);
  const int wrong = shown == expected ? 0 : std::max(1, wrongWords(expected, shown));
  std::printf("[ measure  ] GTK 3 on sway over Fcitx5: %zu characters: %d words wrong\n", typed.size(), wrong);
  EXPECT_EQ(wrong, 0);
}
INSTANTIATE_TEST_SUITE_P(Fcitx5, SwayGtk3, testing::Values(TextClient::Kind::gtk3), kindName);

}  // namespace
}  // namespace dotaru::test
