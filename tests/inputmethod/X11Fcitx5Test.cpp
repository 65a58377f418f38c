// Fcitx5 on a private X11 desktop with Dotaru's addon, installed as its package installs it,
// and a stand-in tray: GTK 3 and Qt 6 clients over Fcitx5's D-Bus frontend, xdotool typing as a
// person does. The session starts once for the whole binary.
#include <gtest/gtest.h>

#include <memory>

#include "DotaruSettings.h"
#include "FakeTray.h"
#include "TurkishProse.h"
#include "TypedText.h"
#include "WrongWords.h"
#include "X11Fcitx5Session.h"

namespace dotaru::test {
namespace {

using Kind = TextClient::Kind;
using namespace std::chrono_literals;
X11Fcitx5Session* session = nullptr;

class Session : public testing::Environment {
 public:
  void SetUp() override {
    // Read by the addon when Fcitx5 loads it.
    session = new X11Fcitx5Session(DOTARU_BUILD_FOLDER, [] { DotaruSettings::write("org.xfce.mousepad"); });
  }
  void TearDown() override {
    delete session;
    session = nullptr;
  }
};
const auto* registered = testing::AddGlobalTestEnvironment(new Session);

std::string kindName(const testing::TestParamInfo<Kind>& info) { return TextClient::id(info.param); }

// Waits until the client shows the text; says what it shows otherwise.
testing::AssertionResult shows(const TextClient& client, const std::string& text) {
  const auto shown = client.settledText(text);
  if (shown == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << TextClient::name(client.kind) << " shows \"" << shown << "\", not \"" << text
                                     << "\"";
}

// Dotaru's addon with a stand-in tray that says it corrects, except where a case says otherwise.
class Fcitx5 : public testing::TestWithParam<Kind> {
 protected:
  static void SetUpTestSuite() { tray = std::make_unique<FakeTray>(true, session->desktop().folder()); }
  static void TearDownTestSuite() { tray.reset(); }
  void SetUp() override {
    tray->setCorrecting(true);
    // The addon hears the tray on the session bus while the keys come through Fcitx5: the first
    // correction shows that it has heard.
    auto& field = session->client(GetParam());
    ASSERT_TRUE(TestDesktop::waitUntil([&] {
      session->type("cok ", 5);
      const bool heard = field.settledText("çok ", 200ms) == "çok ";
      session->client(GetParam());
      return heard;
    }, 20s)) << "Dotaru's addon does not correct in " << TextClient::name(GetParam());
  }
  TextClient& client() { return session->client(GetParam()); }

  static std::unique_ptr<FakeTray> tray;
};
std::unique_ptr<FakeTray> Fcitx5::tray;

// The tray hears of the focus as from the IBus engine; text to commit comes from the tray alone.
TEST_P(Fcitx5, IsTheInputMethodOfTheFieldAndTellsTheTrayOfItsFocus) {
  auto& field = client();
  EXPECT_EQ(session->inputMethod(), "dotaru");
  auto call = [](const std::string& method, const std::string& argument = "") {
    std::vector<std::string> argv{"gdbus", "call", "--session", "--dest", "org.dotaru.InputMethod", "--object-path",
                                  "/org/dotaru/InputMethod", "--method", "org.dotaru.InputMethod." + method};
    if (!argument.empty()) argv.push_back(argument);
    return TestDesktop::run(argv);
  };
  EXPECT_EQ(call("HasFocus"), "(true,)\n");
  EXPECT_EQ(call("Commit", "stranger"), "");  // refused: nothing on standard output
  EXPECT_TRUE(shows(field, ""));
}

TEST_P(Fcitx5, CorrectsTheWordsAndBackspaceRightAfterGivesTheTypedWordBack) {
  auto& field = client();
  session->type("nasilsin omer ", 5);
  EXPECT_TRUE(shows(field, "nasılsın ömer "));
  session->keys({"BackSpace"});
  EXPECT_TRUE(shows(field, "nasılsın omer"));
  // The word given back stays as typed when it is finished again.
  session->type(" ", 5);
  EXPECT_TRUE(shows(field, "nasılsın omer "));
}

TEST_P(Fcitx5, CorrectsAWordFinishedByReturn) {
  auto& field = client();
  session->type("nasilsin\nomer ", 5);
  EXPECT_TRUE(shows(field, "nasılsın\nömer "));
}

// The prepared settings file, read by the addon from $XDG_CONFIG_HOME/dotaru (the test's folder).
TEST_P(Fcitx5, AppliesTheUsersSpellingsAndIgnoredWords) {
  auto& field = client();
  session->type(std::string(DotaruSettings::kIgnoredWord) + " " + DotaruSettings::kSpellingTyped + " omer ", 5);
  EXPECT_TRUE(shows(field, std::string(DotaruSettings::kIgnoredWord) + " " + DotaruSettings::kSpelling + " ömer "));
}

TEST_P(Fcitx5, LeavesAnApplicationThatIsNotEnabledAlone) {
  tray->setCorrecting(false);
  auto& field = client();
  session->type("nasilsin omer\ncok ", 5);
  EXPECT_TRUE(shows(field, "nasilsin omer\ncok "));
}

// Types a few hundred words fast; gives how many words the client shows wrong against the text
// the typing engine's outcomes give (each one printed).
int wrongWordsInFastTyping(Kind kind) {
  const auto typed = turkishProse(300);
  const auto expected = typedText(typed, DotaruSettings::ignoredWords(), DotaruSettings::spellings());
  EXPECT_NE(expected, typed);
  auto& field = session->client(kind);
  const double pace = session->type(typed, 5);
  const auto shown = field.settledText(expected);
  const int wrong = shown == expected ? 0 : std::max(1, wrongWords(expected, shown));
  std::printf("[ measure  ] %s over Fcitx5: %zu characters at %.1f ms a key: %d words wrong\n", TextClient::name(kind),
              typed.size(), pace, wrong);
  return wrong;
}

INSTANTIATE_TEST_SUITE_P(X11, Fcitx5, testing::Values(Kind::gtk3, Kind::qt6), kindName);

// A few hundred words typed fast: exactly the text the typing engine's outcomes give, with the
// GTK module in its synchronous mode (see startFcitx5). Not the Qt 6 client (Fcitx5's Qt 6
// module 5.0.16): it sends keys in bursts and tells its text many keys late, so after a Return
// (forwarded behind the text before it) the next words go through as typed, and now and then a
// line's text lands in an earlier line: 13 to 77 words of 300 wrong.
class Fcitx5Exact : public Fcitx5 {};

TEST_P(Fcitx5Exact, FastTypingGivesExactlyTheTextTheTypingEnginePrescribes) {
  EXPECT_EQ(wrongWordsInFastTyping(GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(X11, Fcitx5Exact, testing::Values(Kind::gtk3), kindName);

}  // namespace
}  // namespace dotaru::test
