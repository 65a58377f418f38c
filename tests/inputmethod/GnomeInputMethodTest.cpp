// IBus on a headless GNOME Shell Wayland session: gnome-shell starts ibus-daemon, the input
// sources come from dconf, keys go in through mutter's RemoteDesktop API, GTK 3 and GTK 4 clients
// speak text-input to mutter. The session starts once for the whole binary. IBus's own engine
// shows that keys reach each client exactly as typed; the test engine, an input source installed
// from the session's component folder, that such a component is found, started and chosen.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "GnomeWaylandSession.h"
#include "PlainProse.h"
#include "TestDesktop.h"
#include "TestEngine.h"
#include "WrongWords.h"

namespace dotaru::test {
namespace {

namespace fs = std::filesystem;
using Kind = TextClient::Kind;
GnomeWaylandSession* session = nullptr;

class Session : public testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/dotaru-components.XXXXXX";
    const std::string components = mkdtemp(pattern);
    GnomeWaylandSession::Options options;
    options.components = {writeTestEngineComponent(components)};
    options.inputSources = {"xkb:us::eng", kTestEngine};
    options.extensions = {DOTARU_TEST_EXTENSION};
    try {
      session = new GnomeWaylandSession(options);
    } catch (...) {
      fs::remove_all(components);
      throw;
    }
    fs::remove_all(components);
  }
  void TearDown() override {
    delete session;
    session = nullptr;
  }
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

// The Dotaru cases go here, in a binary of their own whose session starts with Dotaru's engine:
//   options.components = {GnomeWaylandSession::installDotaru(DOTARU_BUILD_FOLDER, prefix)};
//   options.inputSources = {"dotaru"};
//   options.extensions = {prefix + "/share/gnome-shell/extensions/dotaru@dotaru.org"};
//   FakeTray tray(true, session->folder());   // or the real `dotaru` with a prepared settings.json
//   session->type("nasilsin omer ", 10) into client(Kind::gtk3) and client(Kind::gtk4).

}  // namespace
}  // namespace dotaru::test
