#include <gtest/gtest.h>

#include "DotaruCore/MemoryStore.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "X11TestSupport.h"

namespace dotaru::test {
namespace {

// Keys posted while a shortcut's key is still down would go to the shortcut's grab: the wait
// before reading a selection lasts until every key is up, whatever order they are let go in.
TEST(ModifierState, HeldUntilTheShortcutKeyIsUpToo) {
  X11Platform x11;
  auto& modifiers = x11.platform().modifiers;
  EXPECT_FALSE(modifiers.anyHeld());
  xdotool({"keydown", "ctrl+alt+super+d"});
  EXPECT_TRUE(modifiers.anyHeld());
  xdotool({"keyup", "ctrl+alt+super"});
  EXPECT_TRUE(modifiers.anyHeld());
  xdotool({"keyup", "d"});
  EXPECT_FALSE(modifiers.anyHeld());
}

}  // namespace
}  // namespace dotaru::test
