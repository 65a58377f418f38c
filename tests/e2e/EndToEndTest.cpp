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
#include "DotaruLaunch.h"
#include "TestDesktop.h"
#include "WrongWords.h"

#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

TestDesktop* desktop = nullptr;
TestDesktop::Window editor;
pid_t dotaruPid = 0;
// The Qt box copied under a program name of its own and installed (its desktop entry written)
// after Dotaru started.
constexpr const char* kNotesId = "org.dotaru.e2e.Notes";
TestDesktop::Window notes;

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

std::string textOf(const TestDesktop::Window& window) { return TestDesktop::focusedText(window.pid); }
std::string editorText() { return textOf(editor); }

// Waits until the window shows the text, and reports what it shows otherwise.
::testing::AssertionResult shows(const TestDesktop::Window& window, const std::string& text,
                                 std::chrono::milliseconds limit = 5s) {
  std::string now;
  if (TestDesktop::waitUntil([&] { return (now = textOf(window)) == text; }, limit)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window shows \"" << now << "\", not \"" << text << "\"";
}
::testing::AssertionResult shows(const std::string& text, std::chrono::milliseconds limit = 5s) {
  return shows(editor, text, limit);
}

void clear(const TestDesktop::Window& window) {
  desktop->activate(window.id);
  xdotool({"key", "ctrl+a", "BackSpace"});
  TestDesktop::waitUntil([&] { return textOf(window).empty(); }, 5s);
}
void clearEditor() { clear(editor); }

class EndToEnd : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A tray, as on an ordinary desktop: Dotaru then stays there instead of opening its window.
    desktop = new TestDesktop({.tray = true});
    JsonFileStore store(settingsFile());
    store.setBool("dotaru.isOn", true);
    // The notes box is enabled by the ID of a desktop entry that is only written later.
    store.setData("dotaru.enabledApps",
                  nlohmann::json{{"org.xfce.mousepad", "Mousepad"}, {kNotesId, "Notes"}}.dump());
    editor = desktop->mousepad();
    dotaruPid = startDotaru(*desktop, DOTARU_APP, XK_v);
    ASSERT_NE(dotaruPid, 0) << "Dotaru did not start";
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

// A fast typist's next letter is often still down when the word before it is corrected: the
// correction waits until it is let go (a second press of a key that is down is dropped), then
// types it again after the word, without a keymap change (clients reload their keymap lazily and
// may then type a wrong key).
TEST_F(EndToEnd, ALetterStillHeldWhenItOvertakesACorrectionKeepsItsPlace) {
  // Held while the test reads the editor: it must not repeat meanwhile.
  TestDesktop::run({"xset", "r", "off"});
  type("cok");
  KeymapChanges changes;
  kill(dotaruPid, SIGSTOP);
  xdotool({"key", "space"});
  xdotool({"keydown", "o"});
  TestDesktop::waitUntil([&] { return editorText() == "cok o"; }, 5s);
  kill(dotaruPid, SIGCONT);
  xdotool({"keyup", "o"});
  EXPECT_TRUE(shows("çok o"));
  EXPECT_EQ(changes.count(), 0);
  type(" bir ");
  EXPECT_TRUE(shows("çok o bir "));
  TestDesktop::run({"xset", "r", "on"});
}

TEST_F(EndToEnd, LeavesAnApplicationThatIsNotEnabledAlone) {
  auto box = desktop->startWindow({DOTARU_TEXTBOX});
  type("nasilsin omer ");
  auto text = [&] { return TestDesktop::focusedText(box.pid); };
  EXPECT_TRUE(TestDesktop::waitUntil([&] { return text() == "nasilsin omer "; }, 5s)) << text();
  desktop->stop(box.pid);
}

// Whether a client holds the keyboard: then another's grab is refused.
bool keyboardGrabbed() {
  Display* display = XOpenDisplay(nullptr);
  int status = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  XCloseDisplay(display);  // ends a grab of ours
  return status == AlreadyGrabbed;
}

// Runs a launcher over the editor, types into it and picks what was typed with Return: the line
// the launcher prints.
std::string chooseIn(const std::string& launcher, const std::string& text) {
  const auto chosen = desktop->folder() + "/chosen.txt";
  std::filesystem::remove(chosen);
  const pid_t pid = desktop->spawn({"/bin/sh", "-c", "exec " + launcher + " > '" + chosen + "'"});
  if (TestDesktop::waitUntil(keyboardGrabbed, 10s)) {
    type(text);
    xdotool({"key", "Return"});
  }
  if (!TestDesktop::waitUntil([&] { return desktop->hasExited(pid); }, 5s)) desktop->stop(pid);
  std::ifstream in(chosen);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Launchers take the keyboard with a grab and never come to the front (dmenu's window has no
// process): what is typed there stays as typed, and the editor behind them is not touched.
TEST_F(EndToEnd, LeavesLaunchersThatGrabTheKeyboardAlone) {
  type("omer ");
  ASSERT_TRUE(shows("ömer "));
  for (const std::string launcher : {"rofi -dmenu", "dmenu"}) {
    EXPECT_EQ(chooseIn(launcher, "nasilsin "), "nasilsin \n") << launcher;
    EXPECT_EQ(editorText(), "ömer ") << launcher;
  }
  // dmenu took the input focus: the user comes back to the editor.
  desktop->activate(editor.id);
  type("nasilsin ");
  EXPECT_TRUE(shows("ömer nasılsın "));
}

std::string notesEntry() { return std::string(std::getenv("XDG_DATA_HOME")) + "/applications/" + kNotesId + ".desktop"; }

// The notes box, started on first use; not installed until installNotes().
TestDesktop::Window startNotes() {
  if (notes.pid && kill(notes.pid, 0) == 0) return notes;
  const auto program = desktop->folder() + "/bin/notes";
  std::filesystem::create_directories(desktop->folder() + "/bin");
  std::filesystem::copy_file(DOTARU_TEXTBOX, program, std::filesystem::copy_options::overwrite_existing);
  notes = desktop->startWindow({program});
  return notes;
}

std::string windowClass(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  XClassHint hint{};
  std::string klass;
  if (XGetClassHint(display, window, &hint)) {
    klass = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  XCloseDisplay(display);
  return klass;
}

void installNotes() {
  if (std::filesystem::exists(notesEntry())) return;
  std::ofstream(notesEntry()) << "[Desktop Entry]\nType=Application\nName=Notes\nExec=" << desktop->folder()
                              << "/bin/notes\nStartupWMClass=" << windowClass(notes.id) << "\n";
}

bool corrects(const TestDesktop::Window& window) {
  clear(window);
  type("omer ");
  return TestDesktop::waitUntil([&] { return textOf(window) == "ömer "; }, 1s);
}

// Dotaru reads the applications folders again a moment after they change, and names the front
// application when a window comes to the front: bring the window back until it is corrected.
bool recognised(const TestDesktop::Window& window) {
  return TestDesktop::waitUntil([&] {
    desktop->activate(editor.id);
    return corrects(window);
  }, 10s);
}

TEST_F(EndToEnd, CorrectsAnApplicationInstalledAfterLaunch) {
  auto box = startNotes();
  if (!std::filesystem::exists(notesEntry())) {  // unless an earlier test installed it
    clear(box);
    type("omer ");
    EXPECT_TRUE(shows(box, "omer ")) << "corrected before it was installed";
  }
  installNotes();
  ASSERT_TRUE(recognised(box)) << "not corrected once installed";
  clear(box);
  type("nasilsin cok guzel ");
  EXPECT_TRUE(shows(box, "nasılsın çok güzel "));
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

// Measures, never asserts: Dotaru waits without polling while nothing is typed.
TEST_F(EndToEnd, ReportsIdleProcessorTime) {
  auto before = processorTicks(dotaruPid);
  TestDesktop::waitUntil([] { return false; }, 3s);
  auto ticks = processorTicks(dotaruPid) - before;
  std::printf("[ measure  ] idle Dotaru: %.0f ms of processor time in 3 s\n", ticks * 1000.0 / sysconf(_SC_CLK_TCK));
}

// Types the text into the window, and prints and returns the wrong words and keymap changes.
std::pair<int, int> typeProse(const char* name, const TestDesktop::Window& window, const std::string& typed,
                              const std::string& expected, int delay) {
  clear(window);
  KeymapChanges changes;
  const auto start = std::chrono::steady_clock::now();
  type(typed, delay);
  const auto sent = std::chrono::steady_clock::now();
  const std::chrono::duration<double, std::milli> took = sent - start;
  // On a loaded machine an editor may take in the last keys seconds after they were sent: wait
  // until it shows the text, or shows the same for two seconds.
  std::string shown, before;
  auto since = sent;
  TestDesktop::waitUntil([&] {
    if ((shown = textOf(window)) == expected) return true;
    if (shown != before) before = shown, since = std::chrono::steady_clock::now();
    return std::chrono::steady_clock::now() - since > 2s;
  }, 60s);
  const std::chrono::duration<double> settled = std::chrono::steady_clock::now() - sent;
  const int keymapChanges = changes.count();
  // Split at single spaces, so that a doubled space costs a word.
  const int wrong = wrongWords(wordsBetweenSpaces(expected), wordsBetweenSpaces(shown));
  std::printf("[ measure  ] %s: %zu words at --delay %d (%.1f ms a key, shown %.1f s later): %d words wrong, "
              "%d keymap changes\n",
              name, wordsBetweenSpaces(expected).size(), delay, took.count() / typed.size(), settled.count(), wrong,
              keymapChanges);
  return {wrong, keymapChanges};
}

// Ordinary Turkish typed in ASCII at about 25, 12 and 10 ms a key (the fastest with the longest
// text: that is where a key overtakes a correction), in a GTK and a Qt editor. Words finished by
// punctuation are typed again after the correction while the user holds the key: that must not
// change the keymap (only ASCII is typed, so xdotool binds nothing either).
TEST_F(EndToEnd, FastTypingLosesDoublesAndMovesNoLetter) {
  const std::vector<std::string> vocabulary{
      "nasilsin", "omer", "bugun", "hava", "cok", "guzel", "ogretmen", "ogrenciler", "dusunuyorum", "sehir",
      "yagmur", "cocuklar", "agac", "gozluk", "calisiyor", "tesekkurler", "gunaydin", "universite", "dogru",
      "ve", "bir", "kitap", "okuyorum", "ev", "iyi"};
  const std::vector<std::string> endings{" ", " ", " ", " ", " ", ", ", ". ", "? ", "! ", ": ", "; "};
  const int asked = std::getenv("DOTARU_E2E_WORDS") ? std::atoi(std::getenv("DOTARU_E2E_WORDS")) : 0;
  std::vector<std::pair<int, int>> speeds{{50, 40}, {25, 80}, {20, 250}};  // --delay, words
  if (asked > 0)
    for (auto& speed : speeds) speed.second = asked;
  std::mt19937 random(7);
  std::vector<std::string> prose;
  for (int i = 0; i < std::max(asked, 250); ++i)
    prose.push_back(vocabulary[random() % vocabulary.size()] + endings[random() % endings.size()]);

  auto box = startNotes();
  installNotes();
  ASSERT_TRUE(recognised(box));
  for (auto [delay, count] : speeds) {
    std::string typed;
    for (int i = 0; i < count; ++i) typed += prose[i];
    const auto expected = TestDesktop::run({"/bin/sh", "-c", "printf '%s' \"$0\" | " DOTARU_CLI, typed});
    for (const auto& [name, window] : {std::pair{"mousepad", editor}, std::pair{"the Qt box", box}}) {
      auto [wrong, keymapChanges] = typeProse(name, window, typed, expected, delay);
      EXPECT_EQ(wrong, 0) << name << " at --delay " << delay;
      EXPECT_EQ(keymapChanges, 0) << name << " at --delay " << delay;
    }
  }
}

}  // namespace
}  // namespace dotaru::test
