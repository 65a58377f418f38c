// Fcitx5 on a headless sway session (no Xwayland) with Dotaru's addon, installed as its package
// installs it, and a stand-in tray: GTK 3 and Qt 6 Wayland clients over Fcitx5's D-Bus frontend
// (Qt 6.4 has no text-input v3), wtype typing through sway's virtual keyboard. The session starts
// once for the whole binary; the addon corrects in each client (CorrectionTest.cpp), each case
// typing into a new client with one wtype call (see SwayFcitx5Session::freshClient). Fast prose
// only in GTK 3: the Qt 6 module tells its text many keys late, so words after a Return go
// through as typed (see X11Fcitx5Test).
#include <gtest/gtest.h>

#include <memory>

#include "DotaruCase.h"
#include "DotaruSettings.h"
#include "SessionUnderTest.h"
#include "SwayFcitx5Rig.h"

namespace dotaru::test {
namespace {

using Kind = TextClient::Kind;

const SessionUnderTest underTest("SwayFcitx5", {Kind::gtk3, Kind::qt6}, [] {
  // Read by the addon when Fcitx5 loads it.
  return std::make_unique<SwayFcitx5Rig>(DOTARU_BUILD_FOLDER, [] { DotaruSettings::write("org.xfce.mousepad"); });
});

class SwayGtk3 : public DotaruCase {};

// Prose typed fast: exactly the text the typing engine's outcomes give.
TEST_P(SwayGtk3, FastTypingGivesExactlyTheTextTheTypingEnginePrescribes) {
  typeProseExactly(150, 5);
}

INSTANTIATE_TEST_SUITE_P(Fcitx5, SwayGtk3, testing::ValuesIn(SessionUnderTest::clients({Kind::gtk3})),
                         RigClient::name);

}  // namespace
}  // namespace dotaru::test
