// Dotaru in the applications a Turkish user types in: Chromium (a page's text field and the
// address bar) and LibreOffice Writer (a text document, its own autocorrect at its defaults). One
// desktop, one Dotaru, and each application started once for the whole run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "DotaruCore/JsonFileStore.h"
#include "DotaruLaunch.h"
#include "TestDesktop.h"
#include "WrongWords.h"

#include <signal.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

TestDesktop* desktop = nullptr;

void xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  TestDesktop::run(args);
}

void type(const std::string& text, int delayMs) { xdotool({"type", "--delay", std::to_string(delayMs), text}); }

// An application's window and the process that shows its text on the accessibility bus.
struct App {
  TestDesktop::Window window;
  pid_t launched = 0;  // a launcher script may start the program as its child

  std::string text() const { return TestDesktop::focusedText(window.pid); }
  // Waits until the focused text shows `wanted`, and tells what it shows otherwise.
  ::testing::AssertionResult shows(const std::string& wanted, std::chrono::milliseconds limit = 10s) const {
    std::string now;
    if (TestDesktop::waitUntil([&] { return (now = text()) == wanted; }, limit)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "it shows \"" << now << "\", not \"" << wanted << "\"";
  }
  // The text once it has stopped changing.
  std::string settledText() const {
    std::string before = text(), now;
    while (TestDesktop::waitUntil([&] { return (now = text()) != before; }, 1s)) before = now;
    return now;
  }
  void clear() const {
    desktop->activate(window.id);
    xdotool({"key", "ctrl+a", "BackSpace"});
    TestDesktop::waitUntil([&] { return text().empty(); }, 10s);
  }
};

// A few sentences of ordinary Turkish typed in ASCII, with punctuation. No word starts with i:
// capitalised by an autocorrect, it would depend on the document's language.
std::string prose(int words, unsigned seed) {
  const std::vector<std::string> vocabulary{
      "nasilsin", "omer", "bugun", "hava", "cok", "guzel", "ogretmen", "ogrenciler", "dusunuyorum", "sehir",
      "yagmur", "cocuklar", "agac", "gozluk", "calisiyor", "tesekkurler", "gunaydin", "universite", "dogru",
      "ve", "bir", "kitap", "okuyorum", "ev"};
  const std::vector<std::string> endings{" ", " ", " ", " ", ", ", ". ", "? ", "! ", ": ", "; "};
  std::mt19937 random(seed);
  std::string text;
  for (int i = 0; i < words; ++i) text += vocabulary[random() % vocabulary.size()] + endings[random() % endings.size()];
  return text;
}

std::string corrected(const std::string& typed) {
  return TestDesktop::run({"/bin/sh", "-c", "printf '%s' \"$0\" | " DOTARU_CLI, typed});
}

// As a word processor's autocorrect writes it: the first letter of each sentence a capital.
std::string sentenceCase(const std::string& text) {
  const std::pair<std::string, std::string> turkish[] = {{"ç", "Ç"}, {"ğ", "Ğ"}, {"ö", "Ö"}, {"ş", "Ş"}, {"ü", "Ü"}};
  std::string out;
  bool start = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (start && text[i] != ' ') {
      start = false;
      bool done = false;
      for (auto& [small, capital] : turkish)
        if (text.compare(i, small.size(), small) == 0) {
          out += capital;
          i += small.size() - 1;
          done = true;
          break;
        }
      if (!done) out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
      continue;
    }
    out += text[i];
    start = start || text[i] == '.' || text[i] == '?' || text[i] == '!';
  }
  return out;
}

// Backspace held down while the application is expected to show `shown`: the undo of a
// correction then comes while the user's own Backspace is still down.
::testing::AssertionResult holdingBackspaceShows(const App& app, const std::string& shown) {
  TestDesktop::run({"xset", "r", "off"});  // no repeat while the machine is slow
  xdotool({"keydown", "BackSpace"});
  auto result = app.shows(shown);
  xdotool({"keyup", "BackSpace"});
  TestDesktop::run({"xset", "r", "on"});
  return result;
}

class AppsEndToEnd : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    desktop = new TestDesktop({.tray = true});
    const std::string settings = std::string(std::getenv("XDG_CONFIG_HOME")) + "/dotaru/settings.json";
    JsonFileStore store(settings);
    store.setBool("dotaru.isOn", true);
    store.setData("dotaru.enabledApps", R"({"chromium":"Chromium","libreoffice-writer":"LibreOffice Writer"})");
    // Already open when Dotaru starts, as a browser often is: the keys Dotaru prepares reach it as
    // a keymap change.
    startChromium();
    dotaruPid = startDotaru(*desktop, DOTARU_APP, XK_v);
    ASSERT_NE(dotaruPid, 0) << "Dotaru did not start";
  }
  static void TearDownTestSuite() {
    // Writer's launcher leaves once its program has.
    if (writer.window.pid > 0) kill(writer.window.pid, SIGTERM);
    if (writer.launched) desktop->stop(writer.launched);
    delete desktop;
    desktop = nullptr;
  }

  static const App& started(const App& app) {
    if (!app.window.id) throw std::runtime_error("the application did not start");
    return app;
  }

  static const App& chromium() { return started(browser); }

  // A page with a text box that takes the focus as it opens.
  static void startChromium() {
    const auto page = desktop->folder() + "/page.html";
    std::ofstream(page) << "<!doctype html><title>Metin</title><textarea autofocus rows=20 cols=80></textarea>";
    // Its first window is a passing one: the page's window is known by the page's title.
    browser.launched = desktop->spawn({"chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                                       "--disable-gpu", "--password-store=basic", "--force-renderer-accessibility",
                                       "--user-data-dir=" + desktop->folder() + "/chromium", "file://" + page});
    browser.window = desktop->findWindow("^Metin - Chromium$", 60s);
    if (!browser.window.id) throw std::runtime_error("Chromium did not show the page");
    desktop->activate(browser.window.id);
    if (!TestDesktop::waitUntil([] { return browser.text().empty(); }, 30s))
      throw std::runtime_error("Chromium's text box has no focus");
  }

  static const App& libreOfficeWriter() {
    if (writer.launched) return started(writer);
    const auto start = std::chrono::steady_clock::now();
    writer.launched = desktop->spawn({"soffice", "--writer", "--norestore", "--nologo"});
    writer.window = desktop->findWindow("LibreOffice Writer$", 90s);
    if (!writer.window.id) throw std::runtime_error("Writer did not show its window");
    desktop->activate(writer.window.id);
    EXPECT_TRUE(TestDesktop::waitUntil([] { return writer.text().empty(); }, 30s)) << "the document has no focus";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("[ measure  ] Writer ready to type in after %.1f s\n", took.count() / 1000.0);
    return writer;
  }

  static inline pid_t dotaruPid = 0;
  static inline App browser, writer;
};

// Prose at about 25 and 12 ms a key, checked against what the typing engine prescribes.
void typesProseExactly(const App& app, bool sentenceCapitals) {
  for (int delay : {50, 25}) {
    app.clear();
    const auto typed = prose(40, delay);
    auto expected = corrected(typed);
    if (sentenceCapitals) expected = sentenceCase(expected);
    type(typed, delay);
    app.shows(expected);
    const int wrong = wrongWords(expected, app.settledText());
    std::printf("[ measure  ] 40 words at %d ms a key: %d wrong\n", delay / 2, wrong);
    EXPECT_EQ(wrong, 0) << "at " << delay / 2 << " ms a key";
  }
}

TEST_F(AppsEndToEnd, ChromiumTextFieldGetsEveryWordRight) { typesProseExactly(chromium(), false); }

TEST_F(AppsEndToEnd, ChromiumBackspaceRightAfterACorrectionGivesBackTheTypedWord) {
  const App& app = chromium();
  app.clear();
  type("nasilsin omer ", 50);
  ASSERT_TRUE(app.shows("nasılsın ömer "));
  EXPECT_TRUE(holdingBackspaceShows(app, "nasılsın omer"));
  type("a", 50);
  EXPECT_TRUE(app.shows("nasılsın omera"));
}

TEST_F(AppsEndToEnd, ChromiumAddressBarCorrectsAndBackspaceGivesBackTheTypedWord) {
  const App& app = chromium();
  desktop->activate(app.window.id);
  xdotool({"key", "ctrl+l", "BackSpace"});
  ASSERT_TRUE(app.shows(""));
  type("guzel omer ", 50);
  EXPECT_TRUE(app.shows("güzel ömer "));
  EXPECT_TRUE(holdingBackspaceShows(app, "güzel omer"));
  xdotool({"key", "Escape", "Escape"});  // the page's address back, the focus back in the page
  xdotool({"key", "Tab"});
}

// Writer takes in typed characters before the Backspaces sent ahead of them: corrections there
// edit the document's text in place, through accessibility, with its autocorrect at its defaults.
TEST_F(AppsEndToEnd, WriterCorrectsWithItsOwnAutocorrectCapitalisingTheSentence) {
  const App& app = libreOfficeWriter();
  app.clear();
  type("cok guzel. bugun ", 50);
  EXPECT_TRUE(app.shows("Çok güzel. Bugün "));
  // Backspace right after a correction gives back the typed word, Writer's capital kept.
  xdotool({"key", "BackSpace"});
  EXPECT_TRUE(app.shows("Çok güzel. Bugun"));
}

TEST_F(AppsEndToEnd, WriterKeysTypedTogetherWithTheFinishingKeyKeepTheirPlace) {
  const App& app = libreOfficeWriter();
  app.clear();
  type("cok", 50);
  xdotool({"keydown", "space", "keydown", "o", "keyup", "space", "keyup", "o"});
  type(" bir gun daha guzel ", 50);
  EXPECT_TRUE(app.shows("Çok o bir gün daha güzel "));
}

TEST_F(AppsEndToEnd, WriterDocumentGetsEveryWordRight) { typesProseExactly(libreOfficeWriter(), true); }

}  // namespace
}  // namespace dotaru::test
