#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "DotaruCore/KeyCode.h"
#include "DotaruCore/MemoryStore.h"
#include "Dotaru/platform/x11/X11KeyInjector.h"
#include "Dotaru/platform/x11/X11KeyboardListener.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "X11TestSupport.h"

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
