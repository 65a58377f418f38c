// IBus on a private X11 desktop: ibus-daemon, GTK 3, GTK 4 and Qt 6 clients and mousepad,
// xdotool typing as a person does. The session starts once for the whole binary. IBus's own
// engines show that keys reach each client through the input method exactly as typed; the test
// engine shows that a component in the session's folder is found, started and chosen; Dotaru's
// engine, installed as the package installs it, corrects in each client (CorrectionTest.cpp),
// beside a stand-in tray and then beside the real one.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "DotaruCase.h"
#include "DotaruLaunch.h"
#include "DotaruSettings.h"
#include "FakeTray.h"
#include "PipedProcess.h"
#include "PlainProse.h"
#include "SessionUnderTest.h"
#include "TestEngine.h"
#include "X11IbusRig.h"

#include <X11/keysym.h>

namespace dotaru::test {
namespace {

using Kind = TextClient::Kind;
using namespace std::chrono_literals;
// The application the prepared settings enable, for the case with the real tray: mousepad.
constexpr const char* kEnabledApp = "org.xfce.mousepad";

const SessionUnderTest underTest("X11Ibus", {Kind::gtk3, Kind::gtk4, Kind::qt6, Kind::mousepad}, [] {
  // A tray host, as on an ordinary desktop: the real tray then stays there, out of the front.
  auto rig = std::make_unique<X11IbusRig>(TestDesktop::Options{.tray = true});
  // Read by the engine when it starts, and by the real tray.
  DotaruSettings::write(kEnabledApp);
  writeTestEngineComponent(rig->session().componentFolder());
  rig->session().useDotaru(DOTARU_BUILD_FOLDER);
  rig->chooseOwnInputMethod();
  return rig;
});

X11IbusRig& ibus() { return static_cast<X11IbusRig&>(SessionUnderTest::rig()); }
X11InputMethodSession& session() { return ibus().session(); }

std::string upperCase(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class EachClient : public testing::TestWithParam<RigClient> {
 protected:
  void TearDown() override { ibus().chooseOwnInputMethod(); }
};

TEST_P(EachClient, FastTypingThroughIbusOwnEngineArrivesExactly) {
  const auto text = plainProse(150);
  EXPECT_EQ(ibus().typeCountingWrongWords(GetParam().kind, text, 5, text, "IBus's own engine"), 0);
}

TEST_P(EachClient, AnEngineFromTheSessionsComponentFolderTransformsTheKeys) {
  session().setEngine(kTestEngine);
  auto& client = ibus().client(GetParam().kind);
  ibus().type("Hello, world.\nA second line", 20);
  EXPECT_EQ(client.settledText("HELLO, WORLD.\nA SECOND LINE"), "HELLO, WORLD.\nA SECOND LINE");
}

INSTANTIATE_TEST_SUITE_P(X11, EachClient,
                         testing::ValuesIn(SessionUnderTest::clients({Kind::gtk3, Kind::qt6, Kind::mousepad})),
                         RigClient::name);

// An engine that commits every character puts GTK 4 right on X11 (the case above, and the next).
TEST(X11Gtk4, AnEngineThatCommitsEveryCharacterGetsFastTypingRight) {
  session().setEngine(kTestEngine);
  const auto text = plainProse(150);
  EXPECT_EQ(ibus().typeCountingWrongWords(Kind::gtk4, text, 5, upperCase(text), "the test engine"), 0);
  ibus().chooseOwnInputMethod();
}

// A fault of IBus 1.5.27 itself, recorded rather than fixed here: GTK 4 on X11 takes keys out of
// order at fast typing even with IBus's own engine (the engine that commits every character
// itself puts this right). The case shows how many words, and is skipped while any is wrong.
TEST(X11Gtk4, FastTypingThroughIbusOwnEngine) {
  ibus().chooseOwnInputMethod();
  const auto text = plainProse(150);
  if (const int wrong = ibus().typeCountingWrongWords(Kind::gtk4, text, 5, text, "IBus's own engine"); wrong > 0)
    GTEST_SKIP() << "IBus 1.5.27 scrambled " << wrong << " words in GTK 4 on X11";
}

// The tray as the engine sees it on the session bus, for the cases that run the engine alone.
TEST(X11FakeTray, AnswersWhetherItIsCorrecting) {
  auto isCorrecting = [] {
    return TestDesktop::run({"gdbus", "call", "--session", "--dest", "org.dotaru.Dotaru", "--object-path",
                             "/org/dotaru/Dotaru", "--method", "org.dotaru.Dotaru.Correction.IsCorrecting"});
  };
  ibus().setCorrecting(true);
  EXPECT_EQ(isCorrecting(), "(true,)\n");
  ibus().setCorrecting(false);
  EXPECT_EQ(isCorrecting(), "(false,)\n");
}

// A few hundred words typed fast: exactly the text the typing engine's outcomes give.
class FastDotaru : public DotaruCase {};

TEST_P(FastDotaru, FastTypingGivesExactlyTheTextTheTypingEnginePrescribes) {
  typeProseExactly(300, 5);
}

INSTANTIATE_TEST_SUITE_P(X11, FastDotaru, testing::ValuesIn(SessionUnderTest::clients()), RigClient::name);

// The signals the engine sends to the tray, as a bus monitor prints them (one line each).
class EngineSignals {
 public:
  explicit EngineSignals(const std::string& folder)
      // dbus-monitor does not read its input: the shell stops it when its input ends.
      : monitor_({"/bin/sh", "-c",
                  "dbus-monitor --session --profile \"type='signal',interface='org.dotaru.InputMethod'\" & "
                  "cat >/dev/null; kill $!"},
                 folder + "/dbus-monitor.log") {}
  // The members of the signals heard until nothing more comes for a moment.
  std::vector<std::string> heard() {
    std::vector<std::string> members;
    while (auto line = monitor_.readLine(1s)) {
      const auto fields = split(*line);
      if (fields.size() > 6 && fields[0] == "sig") members.push_back(fields.back());
    }
    return members;
  }

 private:
  static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
  }
  PipedProcess monitor_;
};

// The whole chain with the real tray, installed with the engine: it decides that mousepad,
// enabled in the prepared settings, is in front; its X11 keyboard access stands aside while the
// engine has the focus, so a word is corrected once, and Backspace gives it back once. Tray and
// engine each trust the other as installed side by side, as on a user's machine.
TEST(X11RealTray, CorrectsAWordOnceAndBackspaceGivesItBackOnce) {
  // The real tray takes the tray's name on the bus.
  ibus().stopFakeTray();
  ibus().chooseDotaru();
  const pid_t tray = startDotaru(session().desktop(), session().installedTray(), XK_v);
  ASSERT_NE(tray, 0) << "Dotaru did not start";
  // The tray learns the front application and the engine's focus on the bus.
  EXPECT_TRUE(ibus().awaitCorrection(Kind::mousepad)) << "mousepad is not corrected";
  auto& editor = ibus().client(Kind::mousepad);
  EngineSignals signals(session().desktop().folder());
  ibus().type("nasilsin omer ", 5);
  EXPECT_TRUE(shows(editor, "nasılsın ömer "));
  ibus().type("", 5, {"BackSpace"});
  EXPECT_TRUE(shows(editor, "nasılsın omer"));
  const auto heard = signals.heard();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "CorrectionUndone"), 1);
  session().desktop().stop(tray);
}

// Chromium cannot tell its text to an input method, and ignores the deletions of one: the engine
// leaves it alone, and the tray's X11 keyboard access corrects it instead, exactly.
TEST(X11RealTray, LeavesChromiumToTheTrayWhichCorrectsIt) {
  ibus().stopFakeTray();
  ibus().chooseDotaru();
  DotaruSettings::write("chromium");
  const pid_t tray = startDotaru(session().desktop(), session().installedTray(), XK_v);
  ASSERT_NE(tray, 0) << "Dotaru did not start";
  EXPECT_TRUE(ibus().awaitCorrection(Kind::chromium)) << "Chromium is not corrected";
  auto& browser = ibus().client(Kind::chromium);
  ibus().type("nasilsin omer, cok guzel ", 20);
  EXPECT_TRUE(shows(browser, "nasılsın ömer, çok güzel "));
  ibus().type("", 20, {"BackSpace"});
  EXPECT_TRUE(shows(browser, "nasılsın ömer, çok guzel"));
  session().desktop().stop(tray);
  DotaruSettings::write(kEnabledApp);
}

}  // namespace
}  // namespace dotaru::test
