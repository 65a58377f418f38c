// Dotaru's engine corrects as the user types, in every session under test and each of its text
// clients: the same cases for IBus and Fcitx5, on X11 and on Wayland. Built into each session's
// test binary, which registers its session (SessionUnderTest) and starts it once.
#include <string>

#include <gtest/gtest.h>

#include "DotaruCase.h"
#include "DotaruSettings.h"
#include "FakeTray.h"
#include "SessionUnderTest.h"
#include "TestDesktop.h"

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

class Correction : public DotaruCase {};

TEST_P(Correction, CorrectsTheWordsAndBackspaceRightAfterGivesTheTypedWordBack) {
  typeShowing({{"nasilsin omer ", {}, "nasılsın ömer "},
               {"", {"BackSpace"}, "nasılsın omer"},
               // The word given back stays as typed when it is finished again.
               {"", {"space"}, "nasılsın omer "}});
}

TEST_P(Correction, CorrectsAWordFinishedByReturn) { typeShowing({{"nasilsin\nomer ", {}, "nasılsın\nömer "}}); }

// The prepared settings file, read by the engine from $XDG_CONFIG_HOME/dotaru (the session's).
TEST_P(Correction, AppliesTheUsersSpellingsAndIgnoredWords) {
  const std::string ignored = DotaruSettings::kIgnoredWord;
  typeShowing({{ignored + " " + DotaruSettings::kSpellingTyped + " omer ", {},
                ignored + " " + DotaruSettings::kSpelling + " ömer "}});
}

TEST_P(Correction, LeavesAnApplicationThatIsNotEnabledAlone) {
  rig().setCorrecting(false);
  typeShowing({{"nasilsin omer\ncok ", {}, "nasilsin omer\ncok "}});
}

INSTANTIATE_TEST_SUITE_P(Dotaru, Correction, testing::ValuesIn(SessionUnderTest::clients()), RigClient::name);

// The engine runs trusting the stand-in tray's program (see InputMethodRig()): what reaches it
// through the input method, which starts it or loads it.
TEST(StandInTray, IsTheProgramTheEngineTrusts) {
  auto& rig = SessionUnderTest::rig();
  rig.chooseDotaru();
  // IBus starts an engine when it is first chosen.
  EXPECT_TRUE(TestDesktop::waitUntil([&] { return rig.engineProcess() != 0; }, 10s)) << "no engine on " << rig.name();
  EXPECT_EQ(rig.engineEnvironment("DOTARU_TRAY_PROGRAM"), FakeTray::program());
  rig.chooseOwnInputMethod();
}

}  // namespace
}  // namespace dotaru::test
