/*
 * Grabs key combinations, taps them with xdotool and checks which presses reach the one event
 * handler. A second display connection plays the other program that holds a combination first, and
 * a released combination is tapped to show that it stays silent.
 */
#include <gtest/gtest.h>

#include "Dotaru/platform/x11/X11KeyGrabber.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "X11TestSupport.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

using Phase = KeyGrabber::Phase;

// The flags after the key are Ctrl, Alt, Super and Shift.
const KeyCombination ctrlAltSuper(const char* key) { return {key, true, true, true, false}; }

// One call of the handler, comparable so that a whole run of presses can be checked for content
// and order at once.
struct Press {
  KeyCombination combination;
  Phase phase;
  bool operator==(const Press&) const = default;
};

TEST(X11KeyGrabber, FiresKeyDownAndKeyUpInEveryLockState) {
  X11Platform x11;
  auto& grabber = x11.keyGrabber();
  std::vector<Press> presses;
  grabber.onEvent([&](const KeyCombination& combination, Phase phase) { presses.push_back({combination, phase}); });
  ASSERT_TRUE(grabber.grab(ctrlAltSuper("g")));
  EXPECT_TRUE(grabber.isGrabbed(ctrlAltSuper("g")));
  // The locks are part of the modifier state an X grab matches exactly, so a single grab call has
  // to cover the states with them on as well.
  for (const char* lock : {"", "Caps_Lock", "Num_Lock"}) {
    if (*lock) xdotool({"key", lock});
    presses.clear();
    xdotool({"key", "ctrl+alt+super+g"});
    ASSERT_TRUE(waitFor([&] { return presses.size() >= 2; })) << lock;
    EXPECT_EQ(presses, (std::vector<Press>{{ctrlAltSuper("g"), Phase::keyDown}, {ctrlAltSuper("g"), Phase::keyUp}}))
        << lock;
    if (*lock) xdotool({"key", lock});
  }
}

TEST(X11KeyGrabber, ACombinationAnotherProgramHoldsIsRefused) {
  Display* other = XOpenDisplay(nullptr);
  KeyCode i = XKeysymToKeycode(other, XK_i);
  XGrabKey(other, i, ControlMask | Mod1Mask | Mod4Mask, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
  // Without this the grab could still sit in the connection's buffer, and the platform would get
  // the combination first.
  XSync(other, False);
  {
    X11Platform x11;
    EXPECT_FALSE(x11.keyGrabber().grab(ctrlAltSuper("i")));
    // A refused grab must not be remembered as held, and it does not stop the next one from
    // succeeding.
    EXPECT_FALSE(x11.keyGrabber().isGrabbed(ctrlAltSuper("i")));
    EXPECT_TRUE(x11.keyGrabber().grab(ctrlAltSuper("j")));
  }
  XCloseDisplay(other);
}

TEST(X11KeyGrabber, AReleasedCombinationFiresNothing) {
  X11Platform x11;
  auto& grabber = x11.keyGrabber();
  int fired = 0;
  // Counts key downs only, so one tap adds 1.
  grabber.onEvent([&](const KeyCombination&, Phase phase) { fired += phase == Phase::keyDown; });
  ASSERT_TRUE(grabber.grab(ctrlAltSuper("i")));
  ASSERT_TRUE(grabber.grab(KeyCombination{"F5", true, false, false, true}));
  grabber.release(ctrlAltSuper("i"));
  EXPECT_FALSE(grabber.isGrabbed(ctrlAltSuper("i")));
  // The released combination comes first: if it still fired, the count would go to 2 instead of
  // stopping at 1.
  xdotool({"key", "ctrl+alt+super+i", "ctrl+shift+F5"});
  EXPECT_TRUE(waitFor([&] { return fired == 1; }));
  // Always waits the full 100 ms, so a late extra event would still be counted.
  waitFor([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace dotaru::test
