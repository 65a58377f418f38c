// Dotaru as a person uses it: the real program, mousepad, and xdotool typing at human speeds.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "KeymapChanges.h"
#include "DotaruCore/JsonFileStore.h"
#include "TestDesktop.h"

#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

TestDesktop* desktop = nullptr;
TestDesktop::Window editor;
pid_t dotaruPid = 0;

// User and system time of a process so far, in clock ticks.
long processorTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

std::string settingsFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/dotaru/settings.json"; }

void xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  TestDesktop::run(args);
}

void type(const std::string& text, int delayMs = 50) { xdotool({"type", "--delay", std::to_string(delayMs), text}); }

std::string editorText() { return TestDesktop::focusedText(editor.pid); }

// Waits until the editor shows the text, and reports what it shows otherwise.
::testing::AssertionResult shows(const std::string& text, std::chrono::milliseconds limit = 5s) {
  std::string now;
  if (TestDesktop::waitUntil([&] { return (now = editorText()) == text; }, limit)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the editor shows \"" << now << "\", not \"" << text << "\"";
}

void clearEditor() {
  desktop->activate(editor.id);
  xdotool({"key", "ctrl+a", "BackSpace"});
  TestDesktop::waitUntil([] { return editorText().empty(); }, 5s);
}

// Dotaru holds its shortcuts once launching has finished.
bool grabbedByAnother(Display* display, KeySym key) {
  static bool refused;
  refused = false;
  auto previous = XSetErrorHandler([](Display*, XErrorEvent* error) {
    refused = refused || error->error_code == BadAccess;
    return 0;
  });
  KeyCode code = XKeysymToKeycode(display, key);
  unsigned modifiers = ControlMask | Mod1Mask | Mod4Mask;
  XGrabKey(display, code, modifiers, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  if (!refused) XUngrabKey(display, code, modifiers, DefaultRootWindow(display));
  XSync(display, False);
  XSetErrorHandler(previous);
  return refused;
}

class EndToEnd : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A tray, as on an ordinary desktop: Dotaru then stays there instead of opening its window.
    desktop = new TestDesktop({.tray = true});
    JsonFileStore store(settingsFile());
    store.setBool("dotaru.isOn", true);
    store.setData("dotaru.enabledApps", R"({"org.xfce.mousepad":"Mousepad"})");
    editor = desktop->mousepad();
    // DOTARU_E2E_APP: an installed copy instead of the build tree's.
    const char* installed = std::getenv("DOTARU_E2E_APP");
    const std::string app = installed ? installed : DOTARU_APP;
    dotaruPid = desktop->spawn({app});
    Display* display = XOpenDisplay(nullptr);
    bool ready = TestDesktop::waitUntil([&] { return grabbedByAnother(display, XK_v); }, 10s);
    XCloseDisplay(display);
    // Its own words on why, for a run on a machine nobody watches.
    const auto log = desktop->folder() + "/" + std::filesystem::path(app).filename().string() + ".log";
    if (!ready) std::system(("tail -n 20 '" + log + "'").c_str());
    ASSERT_TRUE(ready) << "Dotaru did not start";
  }
  static void TearDownTestSuite() {
    delete desktop;
    desktop = nullptr;
  }
  void SetUp() override { clearEditor(); }
};

TEST_F(EndToEnd, CorrectsWordsAsTheyAreTypedAndBackspaceBringsBackTheTypedWord) {
  type("nasilsin omer ");
  EXPECT_TRUE(shows("nasılsın ömer "));
  xdotool({"key", "BackSpace"});
  EXPECT_TRUE(shows("nasılsın omer"));
}

// Keys pressed together while Dotaru is held up (a typist's rollover on a loaded machine): the
// finishing key and the next ones reach the editor before Dotaru reads any of them.
void typeWhileDotaruIsHeld(const std::vector<std::string>& keys, const std::string& shown) {
  kill(dotaruPid, SIGSTOP);
  std::vector<std::string> args{"key", "--delay", "0"};
  args.insert(args.end(), keys.begin(), keys.end());
  xdotool(args);
  TestDesktop::waitUntil([&] { return editorText() == shown; }, 5s);
  kill(dotaruPid, SIGCONT);
}

TEST_F(EndToEnd, KeysThatOvertakeACorrectionKeepTheirPlace) {
  type("cok");
  typeWhileDotaruIsHeld({"space", "o"}, "cok o");
  type(" bir gun daha guzel ");
  EXPECT_TRUE(shows("çok o bir gün daha güzel "));

  clearEditor();
  type("cok");
  typeWhileDotaruIsHeld({"space", "BackSpace"}, "cok");
  type(" gun ");
  EXPECT_TRUE(shows("cok gün "));
}

// The next key sent right behind the finishing one, without holding Dotaru: it may reach the editor
// before, among or after the correction's own keys, and must end up after them every time.
TEST_F(EndToEnd, AKeyRightBehindTheFinishingOneEndsUpAfterTheCorrection) {
  int wrong = 0;
  const int runs = 20;
  for (int i = 0; i < runs; ++i) {
    clearEditor();
    type("cok");
    xdotool({"key", "--delay", "0", "space", "o"});
    type(" gun ");
    if (!shows("çok o gün ", 2s)) {
      ++wrong;
      std::printf("[ measure  ]   run %d: %s\n", i, editorText().c_str());
    }
  }
  std::printf("[ measure  ] %d of %d runs wrong\n", wrong, runs);
  EXPECT_EQ(wrong, 0);
}

TEST_F(EndToEnd, LeavesAnApplicationThatIsNotEnabledAlone) {
  auto box = desktop->startWindow({DOTARU_TEXTBOX});
  type("nasilsin omer ");
  auto text = [&] { return TestDesktop::focusedText(box.pid); };
  EXPECT_TRUE(TestDesktop::waitUntil([&] { return text() == "nasilsin omer "; }, 5s)) << text();
  desktop->stop(box.pid);
}

TEST_F(EndToEnd, TheToggleShortcutSwitchesCorrectionOffAndOn) {
  xdotool({"key", "ctrl+alt+super+g"});
  type("omer ");
  EXPECT_TRUE(shows("omer "));
  xdotool({"key", "ctrl+alt+super+g"});
  type("omer ");
  EXPECT_TRUE(shows("omer ömer "));
}

TEST_F(EndToEnd, TheIgnoreShortcutTypesBackTheWordAndIgnoresItFromThenOn) {
  type("cicek ");
  ASSERT_TRUE(shows("çiçek "));
  xdotool({"key", "Left", "ctrl+shift+Left"});
  xdotool({"key", "ctrl+alt+super+i"});
  EXPECT_TRUE(shows("cicek "));
  auto ignored = JsonFileStore(settingsFile()).data("dotaru.ignoredWords");
  ASSERT_TRUE(ignored);
  EXPECT_NE(ignored->find("\"cicek\""), std::string::npos) << *ignored;
  xdotool({"key", "End"});
  type("cicek ");
  EXPECT_TRUE(shows("cicek cicek "));
}

TEST_F(EndToEnd, TheAddSpellingShortcutOpensTheDictionaryReadyForTheSpelling) {
  type("agac ");
  ASSERT_TRUE(shows("ağaç "));
  xdotool({"key", "Left", "ctrl+shift+Left"});
  xdotool({"key", "ctrl+alt+super+d"});
  const auto frontPid = [] { return TestDesktop::run({"xdotool", "getactivewindow", "getwindowpid"}); };
  ASSERT_TRUE(TestDesktop::waitUntil([&] { return frontPid() == std::to_string(dotaruPid) + "\n"; }, 5s))
      << "Dotaru's window is not in front";
  // The fields hold the typed word and its spelling, the focus is in the spelling: Return adds it.
  xdotool({"key", "Return"});
  std::optional<std::string> spellings;
  EXPECT_TRUE(TestDesktop::waitUntil([&] {
    spellings = JsonFileStore(settingsFile()).data("dotaru.spellings");
    return spellings && spellings->find(R"("agac":"ağaç")") != std::string::npos;
  }, 5s)) << spellings.value_or("no spellings");
}

TEST_F(EndToEnd, OtherSpellingsReplaceTheSelectedWordWithThePickedOne) {
  // Typed with correction off, so the editor holds the word as typed.
  xdotool({"key", "ctrl+alt+super+g"});
  type("su ");
  ASSERT_TRUE(shows("su "));
  xdotool({"key", "ctrl+alt+super+g"});
  xdotool({"key", "Left", "ctrl+shift+Left"});
  const auto menus = [] {
    return TestDesktop::run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(dotaruPid)});
  };
  const auto before = menus();
  xdotool({"key", "ctrl+alt+super+v"});
  ASSERT_TRUE(TestDesktop::waitUntil([&] { return menus() != before; }, 5s)) << "no menu appeared";
  // The first row is "şu"; its digit picks it.
  xdotool({"key", "1"});
  EXPECT_TRUE(shows("şu "));
}

TEST_F(EndToEnd, AReadThroughTheCopyShortcutLeavesTheClipboardAsItWas) {
  // Without the accessibility bus the selection can only be read by copying it.
  auto box = desktop->startWindow({"env", "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent", DOTARU_TEXTBOX});
  auto clipboard = [] { return TestDesktop::run({"xclip", "-o", "-selection", "clipboard"}); };
  // Typed and selected (a copy of our own shows it: the box is not on the accessibility bus).
  ASSERT_TRUE(TestDesktop::waitUntil([&] {
    xdotool({"key", "ctrl+a", "BackSpace"});
    type("kelime");
    xdotool({"key", "ctrl+a", "ctrl+c"});
    return TestDesktop::waitUntil([&] { return clipboard() == "kelime"; }, 1s);
  }, 10s));
  auto keeper = desktop->spawn({"/bin/sh", "-c", "printf 'önceki içerik' | xclip -quiet -selection clipboard -i"});
  ASSERT_TRUE(TestDesktop::waitUntil([&] { return clipboard() == "önceki içerik"; }, 5s));
  xdotool({"key", "ctrl+alt+super+d"});
  // The copy takes the clipboard from its keeper; Dotaru puts the contents back.
  EXPECT_TRUE(TestDesktop::waitUntil([&] { return desktop->hasExited(keeper); }, 5s));
  EXPECT_TRUE(TestDesktop::waitUntil([&] { return clipboard() == "önceki içerik"; }, 5s)) << clipboard();
  desktop->stop(box.pid);
}

// Measures, never asserts: Dotaru waits without polling while nothing is typed.
TEST_F(EndToEnd, ReportsIdleProcessorTime) {
  auto before = processorTicks(dotaruPid);
  TestDesktop::waitUntil([] { return false; }, 3s);
  auto ticks = processorTicks(dotaruPid) - before;
  std::printf("[ measure  ] idle Dotaru: %.0f ms of processor time in 3 s\n", ticks * 1000.0 / sysconf(_SC_CLK_TCK));
}

// Ordinary Turkish typed in ASCII at about 20 characters a second, and once twice as fast. Words
// finished by punctuation are typed again after the correction while the user holds the key:
// that must not change the keymap (only ASCII is typed, so xdotool binds nothing either).
TEST_F(EndToEnd, FastTypingLosesDoublesAndMovesNoLetter) {
  const std::vector<std::string> vocabulary{
      "nasilsin", "omer", "bugun", "hava", "cok", "guzel", "ogretmen", "ogrenciler", "dusunuyorum", "sehir",
      "yagmur", "cocuklar", "agac", "gozluk", "calisiyor", "tesekkurler", "gunaydin", "universite", "dogru",
      "ve", "bir", "kitap", "okuyorum", "ev", "iyi"};
  int words = std::getenv("DOTARU_E2E_WORDS") ? std::atoi(std::getenv("DOTARU_E2E_WORDS")) : 300;
  std::mt19937 random(7);
  std::string typed;
  const std::vector<std::string> endings{" ", " ", " ", " ", " ", ", ", ". ", "? ", "! ", ": ", "; "};
  for (int i = 0; i < words; ++i) typed += vocabulary[random() % vocabulary.size()] + endings[random() % endings.size()];
  auto expected = TestDesktop::run({"/bin/sh", "-c", "printf '%s' \"$0\" | " DOTARU_CLI, typed});
  for (int delay : {50, 25}) {
    clearEditor();
    KeymapChanges changes;
    type(typed, delay);
    shows(expected, 10s);
    int keymapChanges = changes.count();
    std::istringstream want(expected), got(editorText());
    int failures = 0, count = 0;
    for (std::string a, b; want >> a;) {
      ++count;
      if (!(got >> b) || a != b) {
        ++failures;
        std::printf("[ measure  ]   word %d: expected %s, got %s\n", count, a.c_str(), b.c_str());
      }
    }
    std::printf("[ measure  ] %d words at %d ms a key: %d words wrong, %d keymap changes\n", count, delay, failures,
                keymapChanges);
    if (delay == 50) {
      EXPECT_EQ(failures, 0);
      EXPECT_EQ(keymapChanges, 0);
    }
  }
}

}  // namespace
}  // namespace dotaru::test
