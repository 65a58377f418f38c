// IBus on a headless GNOME Shell Wayland session: gnome-shell starts ibus-daemon, the input
// sources come from dconf, keys go in through mutter's RemoteDesktop API, GTK 3 and GTK 4 clients
// speak text-input to mutter. The session starts once for the whole binary. IBus's own engine
// shows that keys reach each client exactly as typed; the test engine, an input source installed
// from the session's component folder, that such a component is found, started and chosen;
// Dotaru's engine, installed as the package installs it, corrects in each client beside a
// stand-in tray (CorrectionTest.cpp).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "DotaruCase.h"
#include "DotaruSettings.h"
#include "GnomeIbusRig.h"
#include "PlainProse.h"
#include "SessionUnderTest.h"
#include "TestDesktop.h"
#include "TestEngine.h"

namespace dotaru::test {
namespace {

namespace fs = std::filesystem;
using Kind = TextClient::Kind;
using namespace std::chrono_literals;

// A folder for the session's components, removed after the session has stopped: Dotaru's
// engine runs from the build installed there.
struct ComponentsFolder {
  ComponentsFolder() {
    char pattern[] = "/tmp/dotaru-components.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    path = pattern;
  }
  ~ComponentsFolder() { fs::remove_all(path); }
  ComponentsFolder(const ComponentsFolder&) = delete;
  ComponentsFolder& operator=(const ComponentsFolder&) = delete;
  std::string path;
};

// The session with the test engine's component and Dotaru's installed build.
class GnomeRig : private ComponentsFolder, public GnomeIbusRig {
 public:
  GnomeRig() : GnomeIbusRig(options(path)) {}

 private:
  static GnomeWaylandSession::Options options(const std::string& components) {
    GnomeWaylandSession::Options options;
    options.inputSources = {"xkb:us::eng", kTestEngine};
    options.extensions = {DOTARU_TEST_EXTENSION};
    options.components = {writeTestEngineComponent(components),
                          GnomeWaylandSession::installDotaru(DOTARU_BUILD_FOLDER, components + "/prefix")};
    return options;
  }
};

const SessionUnderTest underTest("GnomeIbus", {Kind::gtk3, Kind::gtk4}, [] {
  auto rig = std::make_unique<GnomeRig>();
  // In the session's configuration folder, which the engine reads when it starts.
  DotaruSettings::write("org.dotaru.test.Client");
  return rig;
});

GnomeIbusRig& gnome() { return static_cast<GnomeIbusRig&>(SessionUnderTest::rig()); }

class EachClient : public testing::TestWithParam<RigClient> {
 protected:
  void TearDown() override { gnome().chooseOwnInputMethod(); }
};

// At 10 ms a key: at 5 IBus's own engine already flips letter case here.
TEST_P(EachClient, TypingThroughIbusOwnEngineArrivesExactly) {
  const auto text = plainProse(150);
  EXPECT_EQ(gnome().typeCountingWrongWords(GetParam().kind, text, 10, text, "IBus's own engine"), 0);
}

TEST_P(EachClient, AnInputSourceFromTheSessionsComponentFolderTransformsTheKeys) {
  gnome().session().setInputSources({kTestEngine, "xkb:us::eng"});
  auto& client = gnome().client(GetParam().kind);
  gnome().type("Hello, world.\nA second line", 20);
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

INSTANTIATE_TEST_SUITE_P(GnomeWayland, EachClient, testing::ValuesIn(SessionUnderTest::clients()), RigClient::name);

// A few hundred words typed as a person does: exactly the text the typing engine's outcomes give.
class TypingDotaru : public DotaruCase {};

TEST_P(TypingDotaru, TypingGivesExactlyTheTextTheTypingEnginePrescribes) {
  typeProseExactly(300, 10);
}

INSTANTIATE_TEST_SUITE_P(GnomeWayland, TypingDotaru, testing::ValuesIn(SessionUnderTest::clients()),
                         RigClient::name);

}  // namespace
}  // namespace dotaru::test
