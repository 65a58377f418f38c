// IBus on a headless GNOME Shell Wayland session: gnome-shell starts ibus-daemon, the input
// sources come from dconf, keys go in through mutter's RemoteDesktop API, GTK 3 and GTK 4 clients
// speak text-input to mutter. The session starts once for the whole binary. IBus's own engine
// shows that keys reach each client exactly as typed; the test engine, an input source installed
// from the session's component folder, that such a component is found, started and chosen;
// Dotaru's engine, installed as the package installs it, corrects in each client beside a
// stand-in tray.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "DotaruSettings.h"
#include "FakeTray.h"
#include "GnomeWaylandSession.h"
#include "PlainProse.h"
#include "TestDesktop.h"
#include "TestEngine.h"
#include "TurkishProse.h"
#include "TypedText.h"
#include "WrongWords.h"

namespace dotaru::test {
namespace {

namespace fs = std::filesystem;
using Kind = TextClient::Kind;
using namespace std::chrono_literals;
GnomeWaylandSession* session = nullptr;

class Session : public testing::Environment {
 public:
  void SetUp() override {
    // The test engine's component and Dotaru's installed build, which its engine runs from.
    char pattern[] = "/tmp/dotaru-components.XXXXXX";
    components_ = mkdtemp(pattern);
    GnomeWaylandSession::Options options;
    options.inputSources = {"xkb:us::eng", kTestEngine};
    options.extensions = {DOTARU_TEST_EXTENSION};
    try {
      options.components = {writeTestEngineComponent(components_),
                            GnomeWaylandSession::installDotaru(DOTARU_BUILD_FOLDER, components_ + "/prefix")};
      session = new GnomeWaylandSession(options);
    } catch (...) {
      fs::remove_all(components_);
      throw;
    }
    // In the session's configuration folder, which the engine reads when it starts.
    DotaruSettings::write("org.dotaru.test.Client");
  }
  void TearDown() override {
    delete session;
    session = nullptr;
    fs::remove_all(components_);
  }

 private:
  std::string components_;
};
const auto* registered = testing::AddGlobalTestEnvironment(new Session);

std::string kindName(const testing::TestParamInfo<Kind>& info) { return TextClient::id(info.param); }

class EachClient : public testing::TestWithParam<Kind> {
 protected:
  void TearDown() override { session->setInputSources({"xkb:us::eng", kTestEngine}); }
};

// At 10 ms a key: at 5 IBus's own engine already flips letter case here.
TEST_P(EachClient, TypingThroughIbusOwnEngineArrivesExactly) {
  const auto text = plainProse(150);
  auto& client = session->client(GetParam());
  const double pace = session->type(text, 10);
  const auto shown = client.settledText(text);
  const int wrong = shown == text ? 0 : std::max(1, wrongWords(text, shown));
  std::printf("[ measure  ] %s: %zu characters, 10 ms a key asked (%.1f reached): %d words wrong\n",
              TextClient::name(GetParam()), text.size(), pace, wrong);
  EXPECT_EQ(wrong, 0);
}

TEST_P(EachClient, AnInputSourceFromTheSessionsComponentFolderTransformsTheKeys) {
  session->setInputSources({kTestEngine, "xkb:us::eng"});
  auto& client = session->client(GetParam());
  session->type("Hello, world.\nA second line", 20);
  EXPECT_EQ(client.settledText("HELLO, WORLD.\nA SECOND LINE"), "HELLO, WORLD.\nA SECOND LINE");
}

TEST(GnomeWaylandSession, RunsTheExtensionsItWasGiven) {
  auto owned = [] {
    return TestDesktop::run({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                             "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.NameHasOwner",
                             "org.dotaru.test.Extension"});
  };
  EXPECT_TRUE(TestDesktop::waitUntil([&] { return owned() == "(true,)\n"; }, std::chrono::seconds(10))) << owned();
}

INSTANTIATE_TEST_SUITE_P(GnomeWayland, EachClient, testing::Values(Kind::gtk3, Kind::gtk4), kindName);

// Waits until the client shows the text; says what it shows otherwise.
testing::AssertionResult shows(const TextClient& client, const std::string& text) {
  const auto shown = client.settledText(text);
  if (shown == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << TextClient::name(client.kind) << " shows \"" << shown << "\", not \"" << text
                                     << "\"";
}

// Dotaru's engine as the input source, with a stand-in tray that says it corrects, except where a
// case says otherwise. 10 ms a key: at 5 IBus's own engine already flips letter case here.
class Dotaru : public testing::TestWithParam<Kind> {
 protected:
  static void SetUpTestSuite() { tray = std::make_unique<FakeTray>(true, session->folder()); }
  static void TearDownTestSuite() { tray.reset(); }
  void SetUp() override {
    session->setInputSources({"dotaru", "xkb:us::eng"});
    tray->setCorrecting(true);
    // The engine hears the tray on the session bus while the keys come through IBus: the first
    // correction shows that it has heard.
    ASSERT_TRUE(TestDesktop::waitUntil([&] {
      auto& field = session->client(GetParam());
      session->type("cok ", 10);
      return field.settledText("çok ", 300ms) == "çok ";
    }, 30s)) << "Dotaru's engine does not correct in " << TextClient::name(GetParam());
  }
  void TearDown() override { session->setInputSources({"xkb:us::eng", kTestEngine}); }
  TextClient& client() { return session->client(GetParam()); }

  static std::unique_ptr<FakeTray> tray;
};
std::unique_ptr<FakeTray> Dotaru::tray;

TEST_P(Dotaru, CorrectsTheWordsAndBackspaceRightAfterGivesTheTypedWordBack) {
  auto& field = client();
  session->type("nasilsin omer ", 10);
  EXPECT_TRUE(shows(field, "nasılsın ömer "));
  session->keys({"BackSpace"});
  EXPECT_TRUE(shows(field, "nasılsın omer"));
  // The word given back stays as typed when it is finished again.
  session->type(" ", 10);
  EXPECT_TRUE(shows(field, "nasılsın omer "));
}

TEST_P(Dotaru, CorrectsAWordFinishedByReturn) {
  auto& field = client();
  session->type("nasilsin\nomer ", 10);
  EXPECT_TRUE(shows(field, "nasılsın\nömer "));
}

// The prepared settings file, read by the engine from $XDG_CONFIG_HOME/dotaru (the session's).
TEST_P(Dotaru, AppliesTheUsersSpellingsAndIgnoredWords) {
  auto& field = client();
  session->type(std::string(DotaruSettings::kIgnoredWord) + " " + DotaruSettings::kSpellingTyped + " omer ", 10);
  EXPECT_TRUE(shows(field, std::string(DotaruSettings::kIgnoredWord) + " " + DotaruSettings::kSpelling + " ömer "));
}

TEST_P(Dotaru, LeavesAnApplicationThatIsNotEnabledAlone) {
  tray->setCorrecting(false);
  auto& field = client();
  session->type("nasilsin omer\ncok ", 10);
  EXPECT_TRUE(shows(field, "nasilsin omer\ncok "));
}

// A few hundred words typed as a person does: exactly the text the typing engine's outcomes give.
TEST_P(Dotaru, TypingGivesExactlyTheTextTheTypingEnginePrescribes) {
  const auto typed = turkishProse(300);
  const auto expected = typedText(typed, DotaruSettings::ignoredWords(), DotaruSettings::spellings());
  ASSERT_NE(expected, typed);
  auto& field = client();
  const double pace = session->type(typed, 10);
  const auto shown = field.settledText(expected);
  const int wrong = shown == expected ? 0 : std::max(1, wrongWords(expected, shown));
  std::printf("[ measure  ] %s, Dotaru: %zu characters, 10 ms a key asked (%.1f reached): %d words wrong\n",
              TextClient::name(GetParam()), typed.size(), pace, wrong);
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(GnomeWayland, Dotaru, testing::Values(Kind::gtk3, Kind::gtk4), kindName);

}  // namespace
}  // namespace dotaru::test
