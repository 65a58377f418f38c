// Fcitx5 on a private X11 desktop with Dotaru's addon, installed as its package installs it,
// and a stand-in tray: GTK 3 and Qt 6 clients over Fcitx5's D-Bus frontend, xdotool typing as a
// person does. The session starts once for the whole binary; the addon corrects in each client
// (CorrectionTest.cpp).
#include <gtest/gtest.h>

#include <memory>

#include "DotaruCase.h"
#include "DotaruSettings.h"
#include "SessionUnderTest.h"
#include "X11Fcitx5Rig.h"

namespace dotaru::test {
namespace {

using Kind = TextClient::Kind;

const SessionUnderTest underTest("X11Fcitx5", {Kind::gtk3, Kind::qt6}, [] {
  // Read by the addon when Fcitx5 loads it.
  return std::make_unique<X11Fcitx5Rig>(DOTARU_BUILD_FOLDER, [] { DotaruSettings::write("org.xfce.mousepad"); });
});

X11Fcitx5Rig& fcitx5() { return static_cast<X11Fcitx5Rig&>(SessionUnderTest::rig()); }

class Fcitx5 : public DotaruCase {};

// The tray hears of the focus as from the IBus engine; text to commit comes from the tray alone.
TEST_P(Fcitx5, IsTheInputMethodOfTheFieldAndTellsTheTrayOfItsFocus) {
  auto& field = client();
  EXPECT_EQ(fcitx5().session().inputMethod(), "dotaru");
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

INSTANTIATE_TEST_SUITE_P(X11, Fcitx5, testing::ValuesIn(SessionUnderTest::clients()), RigClient::name);

// A few hundred words typed fast: exactly the text the typing engine's outcomes give, with the
// GTK module in its synchronous mode (see startFcitx5). Not the Qt 6 client (Fcitx5's Qt 6
// module 5.0.16): it sends keys in bursts and tells its text many keys late, so after a Return
// (forwarded behind the text before it) the next words go through as typed, and now and then a
// line's text lands in an earlier line: 13 to 77 words of 300 wrong.
class Fcitx5Exact : public DotaruCase {};

TEST_P(Fcitx5Exact, FastTypingGivesExactlyTheTextTheTypingEnginePrescribes) {
  typeProseExactly(300, 5);
}

INSTANTIATE_TEST_SUITE_P(X11, Fcitx5Exact, testing::ValuesIn(SessionUnderTest::clients({Kind::gtk3})),
                         RigClient::name);

}  // namespace
}  // namespace dotaru::test
