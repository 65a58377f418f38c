// Fcitx5 with Dotaru's addon as KDE Plasma 6's input method: a headless KWin 6 starting fcitx5
// itself (KWinFcitx5Session), the addon installed as its package installs it, and a stand-in
// tray. GTK 3 reaches Fcitx5 through KWin (text-input v3 joined to Fcitx5's input-method v1),
// Qt 6 over Fcitx5's D-Bus frontend (QT_IM_MODULE=fcitx); keys come from KWin's fake input. The
// session starts once for the whole binary; the addon corrects in each client
// (CorrectionTest.cpp). Exits 77 (skipped) where kwin_wayland is not KWin 6: Debian 12 has KWin 5.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "DotaruCase.h"
#include "DotaruSettings.h"
#include "KWinFcitx5Rig.h"
#include "SessionUnderTest.h"

namespace dotaru::test {
namespace {

using Kind = TextClient::Kind;

const SessionUnderTest underTest("KWinFcitx5", {Kind::gtk3, Kind::qt6}, [] {
  // Read by the addon when Fcitx5 loads it.
  return std::make_unique<KWinFcitx5Rig>(DOTARU_BUILD_FOLDER, [] { DotaruSettings::write("org.xfce.mousepad"); });
});

class KWinGtk3 : public DotaruCase {};

// Prose typed fast: exactly the text the typing engine's outcomes give.
TEST_P(KWinGtk3, FastTypingGivesExactlyTheTextTheTypingEnginePrescribes) {
  typeProseExactly(150, rig().keyDelayMs());
}

INSTANTIATE_TEST_SUITE_P(Fcitx5, KWinGtk3, testing::ValuesIn(SessionUnderTest::clients({Kind::gtk3})),
                         RigClient::name);

}  // namespace
}  // namespace dotaru::test

int main(int argc, char** argv) {
  if (const auto why = dotaru::test::KWinFcitx5Session::whyNotAvailable(); !why.empty()) {
    std::printf("SKIP: %s\n", why.c_str());
    return 77;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
