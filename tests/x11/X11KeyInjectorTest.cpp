#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "DotaruCore/KeyCode.h"
#include "Dotaru/platform/x11/X11KeyInjector.h"
#include "Dotaru/platform/x11/X11KeyboardListener.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "X11TestSupport.h"
#include "KeymapChanges.h"  // Xlib: after Qt

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

std::vector<KeyStroke> typed(std::string_view text) {
  std::vector<KeyStroke> strokes;
  for (std::size_t pos = 0; pos < text.size();) {
    auto length = 1 + ((text[pos] & 0xE0) == 0xC0) + 2 * ((text[pos] & 0xF0) == 0xE0) + 3 * ((text[pos] & 0xF8) == 0xF0);
    strokes.push_back(KeyStroke::typed(std::string(text.substr(pos, length))));
    pos += length;
  }
  return strokes;
}

// Whether the server's keymap has the keysym (asked on a fresh connection: no cached keymap).
bool keymapHas(KeySym keysym) {
  Display* display = XOpenDisplay(nullptr);
  bool found = XKeysymToKeycode(display, keysym) != 0;
  XCloseDisplay(display);
  return found;
}

// Whether the user holds a key that types the keysym (on either level).
bool holdsKeyFor(const HeldKeys& held, KeySym keysym) {
  Display* display = XOpenDisplay(nullptr);
  bool found = false;
  for (int keycode = 8; keycode < 256 && !found; ++keycode)
    for (int level = 0; level < 2; ++level)
      found = found || (held.isDown(keycode) && XkbKeycodeToKeysym(display, keycode, 0, level) == keysym);
  XCloseDisplay(display);
  return found;
}

class InjectorTest : public testing::Test {
 protected:
  X11Platform x11;
};

TEST_F(InjectorTest, TypesWhatTheLayoutLacksAndWhatItHas) {
  const char* texts[] = {"ışğüöçİ", "ŞĞÜÖÇI ıi", "Ab? x_y: 1+1=2", "€ ½ â"};
  for (auto* text : texts) {
    emptyMousepad();
    x11.injector().post(typed(text));
    EXPECT_TRUE(waitFor([&] { return mousepadText() == text; })) << text << " -> " << mousepadText();
  }
}

TEST_F(InjectorTest, BackspacesAndCopiesOfKeys) {
  emptyMousepad();
  KeyEvent space, ret;
  space.characters = " ";
  ret.keyCode = KeyCode::Return;
  auto strokes = typed("nasilsin");
  for (int i = 0; i < 5; ++i) strokes.push_back(KeyStroke::backspace());
  for (auto& stroke : typed("ılsın")) strokes.push_back(stroke);
  strokes.push_back(KeyStroke::copyOf(space));
  strokes.push_back(KeyStroke::copyOf(ret));
  x11.injector().post(strokes);
  EXPECT_TRUE(waitFor([&] { return mousepadText() == "nasılsın \n"; })) << mousepadText();
}

TEST_F(InjectorTest, KeepsTypingRightAcrossKeymapChanges) {
  for (const char* layout : {"tr", "us"}) {
    run({"setxkbmap", "-layout", layout});
    waitFor([] { return false; }, 200ms);  // the keymap change reaches us as events
    emptyMousepad();
    x11.injector().post(typed("şİıöi"));
    EXPECT_TRUE(waitFor([&] { return mousepadText() == "şİıöi"; })) << layout << " -> " << mousepadText();
  }
}

// The tap's rewrite after a word: the word and its finishing character go, the corrected word
// and the character come again, while the user still holds the finishing key.
TEST_F(InjectorTest, CorrectionsRetypingAHeldFinishingKeyChangeNoKeymap) {
  ASSERT_TRUE(x11.keyboard().install([](const KeyEvent&) { return KeyboardListener::Disposition::pass; }));
  emptyMousepad();
  run({"xset", "r", "off"});  // a key held while the machine is slow must not repeat
  KeymapChanges changes;
  const std::pair<const char*, const char*> finishing[] = {
      {"period", "."},     {"comma", ","},     {"question", "?"},    {"exclam", "!"}, {"apostrophe", "'"},
      {"quotedbl", "\""}, {"colon", ":"},     {"semicolon", ";"},   {"parenright", ")"}, {"space", " "}};
  std::string expected;
  for (auto [name, character] : finishing) {
    xdotool({"type", "gus"});
    xdotool({"keydown", name});
    // Captured by name: clang 14 cannot capture structured bindings.
    EXPECT_TRUE(waitFor([&, name = name] { return holdsKeyFor(x11.injector().heldKeys(), XStringToKeysym(name)); }))
        << name;
    auto rewrite = std::vector<KeyStroke>(4, KeyStroke::backspace());
    for (auto& stroke : typed(std::string("güş") + character)) rewrite.push_back(stroke);
    x11.injector().post(rewrite);
    expected += std::string("güş") + character;
    EXPECT_TRUE(waitFor([&] { return mousepadText() == expected; })) << name << " -> " << mousepadText();
    xdotool({"keyup", name});
  }
  // The undo of a correction, while the user holds Backspace.
  xdotool({"keydown", "BackSpace"});
  EXPECT_TRUE(waitFor([&] { return holdsKeyFor(x11.injector().heldKeys(), XK_BackSpace); }));
  x11.injector().post({KeyStroke::backspace(), KeyStroke::backspace()});
  xdotool({"keyup", "BackSpace"});
  run({"xset", "r", "on"});
  expected.resize(expected.size() - std::string("üş ").size());
  EXPECT_TRUE(waitFor([&] { return mousepadText() == expected; })) << mousepadText();
  EXPECT_EQ(changes.count(), 0);
  // The count is real: a character nobody prepared is bound on use.
  x11.injector().post(typed("€"));
  EXPECT_TRUE(waitFor([&] { return changes.count() > 0; }));
}

TEST_F(InjectorTest, ReleasesOnDemandBindingsAfterAQuietMomentAndTurkishOnesAtExit) {
  emptyMousepad();
  x11.injector().post(typed("€"));
  EXPECT_TRUE(waitFor([&] { return mousepadText() == "€"; }));
  EXPECT_TRUE(keymapHas(XK_EuroSign));
  EXPECT_TRUE(waitFor([] { return !keymapHas(XK_EuroSign); }, 3s));
  EXPECT_TRUE(keymapHas(XK_idotless));
}

TEST(InjectorExit, ReleasesEveryBinding) {
  {
    X11Platform x11;
    EXPECT_TRUE(keymapHas(XK_scedilla));
  }
  EXPECT_FALSE(keymapHas(XK_scedilla));
}

// Measures, never asserts: from the finishing key coming off the RECORD socket to the flush of
// a typical rewrite (6 Backspaces, 5 letters, the key again), under xdotool typing.
TEST_F(InjectorTest, ReportsOwnTimeFromTheFinishingKeyToTheLastInjectedEvent) {
  emptyMousepad();
  std::vector<double> micros;
  auto rewrite = std::vector<KeyStroke>(6, KeyStroke::backspace());
  for (auto& stroke : typed("ılsın")) rewrite.push_back(stroke);
  ASSERT_TRUE(x11.keyboard().install([&](const KeyEvent& event) {
    if (event.ownEvent || event.characters != " ") return KeyboardListener::Disposition::pass;
    auto strokes = rewrite;
    strokes.push_back(KeyStroke::copyOf(event));
    x11.injector().post(strokes);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() -
                                                              x11.keyboard().receivedAt()).count());
    return KeyboardListener::Disposition::pass;
  }));
  std::string words;
  for (int i = 0; i < 40; ++i) words += "nasilsin ";
  xdotool({"type", "--delay", "50", words});
  waitFor([&] { return micros.size() >= 40; });
  ASSERT_FALSE(micros.empty());
  std::sort(micros.begin(), micros.end());
  std::printf("[ measure  ] finishing key to last injected event: median %.0f us, p90 %.0f us, max %.0f us (%zu rewrites)\n",
              micros[micros.size() / 2], micros[micros.size() * 9 / 10], micros.back(), micros.size());
  std::string expected;
  for (int i = 0; i < 40; ++i) expected += "nasılsın ";
  EXPECT_TRUE(waitFor([&] { return mousepadText() == expected; })) << mousepadText();
}

}  // namespace
}  // namespace dotaru::test
