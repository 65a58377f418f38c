/*
 * Defines named shortcuts, taps their keys with xdotool and checks the phases that reach the
 * handlers. The combinations live in a MemoryStore that the test owns, so a second platform built
 * on the same store plays the part of a restarted application. Another display connection plays a
 * program that already holds a combination.
 */
#include <gtest/gtest.h>

#include "DotaruCore/MemoryStore.h"
#include "Dotaru/platform/x11/X11GlobalShortcuts.h"
#include "Dotaru/platform/x11/X11Platform.h"
#include "X11TestSupport.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

// The flags are Ctrl, Alt, Super and Shift, in that order.
const KeyCombination ctrlAltSuper(const char* key) { return {key, true, true, true, false}; }

TEST(GlobalShortcuts, FireKeyDownAndKeyUpInEveryLockState) {
  MemoryStore store;
  X11Platform x11{store};
  auto& shortcuts = x11.shortcuts();
  std::vector<GlobalShortcuts::Phase> phases;
  shortcuts.define("toggleDotaru", ctrlAltSuper("g"));
  shortcuts.onEvent("toggleDotaru", [&](auto phase) { phases.push_back(phase); });
  EXPECT_FALSE(shortcuts.isUnavailable("toggleDotaru"));
  // An X grab matches the modifier state exactly, and Caps Lock and Num Lock count as modifiers. A
  // grab for the bare combination alone would stay silent while either is on.
  for (const char* lock : {"", "Caps_Lock", "Num_Lock"}) {
    if (*lock) xdotool({"key", lock});
    phases.clear();
    xdotool({"key", "ctrl+alt+super+g"});
    ASSERT_TRUE(waitFor([&] { return phases.size() >= 2; })) << lock;
    EXPECT_EQ(phases, (std::vector{GlobalShortcuts::Phase::keyDown, GlobalShortcuts::Phase::keyUp})) << lock;
    // A second tap turns the lock off again, so it does not carry over into the next round or
    // test.
    if (*lock) xdotool({"key", lock});
  }
}

TEST(GlobalShortcuts, ACombinationAnotherProgramHoldsIsReported) {
  Display* other = XOpenDisplay(nullptr);
  KeyCode i = XKeysymToKeycode(other, XK_i);
  // The server lets one client at a time hold a key with given modifiers and refuses a second with
  // an error. Mod1 and Mod4 are usually Alt and Super.
  XGrabKey(other, i, ControlMask | Mod1Mask | Mod4Mask, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
  // The grab must have reached the server before the platform asks for the same keys.
  XSync(other, False);
  MemoryStore store;
  {
    X11Platform x11{store};
    x11.shortcuts().define("ignoreSelection", ctrlAltSuper("i"));
    EXPECT_TRUE(x11.shortcuts().isUnavailable("ignoreSelection"));
    // Moving to a free combination clears the unavailable state without defining the shortcut
    // again.
    x11.shortcuts().setCombination("ignoreSelection", ctrlAltSuper("j"));
    EXPECT_FALSE(x11.shortcuts().isUnavailable("ignoreSelection"));
  }
  XCloseDisplay(other);
}

TEST(GlobalShortcuts, RecordedAndClearedCombinationsSurviveARestart) {
  MemoryStore store;
  {
    X11Platform x11{store};
    x11.shortcuts().define("ignoreSelection", ctrlAltSuper("i"));
    x11.shortcuts().define("spellingVariants", ctrlAltSuper("v"));
    x11.shortcuts().setCombination("ignoreSelection", KeyCombination{"F5", true, false, false, true});
    // Clearing has to be stored as a choice of its own. If it looked like nothing recorded, the
    // default would return at the next define.
    x11.shortcuts().setCombination("spellingVariants", std::nullopt);
  }
  X11Platform x11{store};
  int fired = 0;
  // The same defaults are given again, and what the store holds must win over them.
  x11.shortcuts().define("ignoreSelection", ctrlAltSuper("i"));
  x11.shortcuts().define("spellingVariants", ctrlAltSuper("v"));
  x11.shortcuts().onEvent("ignoreSelection", [&](auto phase) { fired += phase == GlobalShortcuts::Phase::keyDown; });
  EXPECT_EQ(x11.shortcuts().combination("ignoreSelection"), (KeyCombination{"F5", true, false, false, true}));
  EXPECT_EQ(x11.shortcuts().combination("spellingVariants"), std::nullopt);
  // The old default is tapped first and the recorded combination second; if the default still
  // fired, the count would reach 2.
  xdotool({"key", "ctrl+alt+super+i", "ctrl+shift+F5"});
  EXPECT_TRUE(waitFor([&] { return fired == 1; }));
  // The condition never holds, so this is a plain pause that gives a wrong second firing time to
  // arrive.
  waitFor([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(fired, 1);
}

TEST(GlobalShortcuts, DisplayText) {
  MemoryStore store;
  X11Platform x11{store};
  struct Case {
    KeyCombination combination;
    const char* text;
  };
  const Case cases[] = {
      {ctrlAltSuper("g"), "Ctrl+Alt+Super+G"},
      {{"F5", true, false, false, true}, "Ctrl+Shift+F5"},
      {{"space", false, true, false, false}, "Alt+Space"},
      {{"v", false, false, true, false}, "Super+V"},
  };
  for (auto& c : cases) EXPECT_EQ(x11.shortcuts().displayText(c.combination), c.text);
}

}  // namespace
}  // namespace dotaru::test
