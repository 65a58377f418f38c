/*
 * Checks that the keymap of an X11Connection follows changes made on the server while it is in
 * use. Each test checks that a state can be had, subscribes with onChange(), changes the server's
 * map through another client and waits with the event loop running. Lookups ask keymap.state()
 * again each time, so they see the keymap as it is after the change.
 */
#include <gtest/gtest.h>

#include "Dotaru/platform/x11/X11Connection.h"
#include "Dotaru/platform/x11/X11Keymap.h"
#include "KeyRebinder.h"
#include "X11TestSupport.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

TEST(KeymapTest, ABurstOfReboundKeysIsReadOnceAndToldOnceToEachSubscriber) {
  X11Connection connection;
  auto& keymap = connection.keymap();
  ASSERT_TRUE(keymap.state(0));
  KeyRebinder rebinder;
  auto q = rebinder.keycodeOf(XK_q), w = rebinder.keycodeOf(XK_w), e = rebinder.keycodeOf(XK_e);
  std::vector<xkb_keysym_t> seenByFirst;
  int second = 0;
  // Looks up e, the key rebound last, from inside the notification. Being told after the first
  // rebinding alone would record a plain e here, so a single gamma shows both that there was one
  // notification and that the whole burst was in it.
  keymap.onChange([&] { seenByFirst.push_back(xkb_state_key_get_one_sym(keymap.state(0), e)); });
  keymap.onChange([&] { ++second; });

  rebinder.bind(q, XK_Greek_alpha);
  rebinder.bind(w, XK_Greek_beta);
  rebinder.bind(e, XK_Greek_gamma);
  rebinder.sync();
  ASSERT_TRUE(waitFor([&] { return !seenByFirst.empty(); }));
  waitFor([] { return false; }, 200ms);  // a second notification would be here by now
  EXPECT_EQ(seenByFirst, std::vector<xkb_keysym_t>{XK_Greek_gamma});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(xkb_state_key_get_one_sym(keymap.state(0), q), XK_Greek_alpha);
}

// Shift stops choosing the second level of two-level keys (1 and !): a change of a key type,
// which XKB reports and the core protocol does not. Put back at the end.
class ShiftlessTwoLevelKeys {
 public:
  // Fetches only the key types. The description is read through display_, which is declared first
  // and so is initialized first.
  ShiftlessTwoLevelKeys() : display_(XOpenDisplay(nullptr)), xkb_(XkbGetMap(display_, XkbKeyTypesMask, XkbUseCoreKbd)) {
    auto& type = xkb_->map->types[XkbTwoLevelIndex];
    entries_ = type.map_count;
    // The entries say which modifiers choose which level. With a count of 0 no modifier matches
    // and the key stays at its first level, so Shift+1 gives 1.
    type.map_count = 0;
    XkbSetMap(display_, XkbKeyTypesMask, xkb_);
    XSync(display_, False);
  }
  ~ShiftlessTwoLevelKeys() {
    // Only the count was changed and the entries are still in the array, so setting the count back
    // restores the type.
    xkb_->map->types[XkbTwoLevelIndex].map_count = entries_;
    XkbSetMap(display_, XkbKeyTypesMask, xkb_);
    XkbFreeKeyboard(xkb_, 0, True);
    // Closing also sends what is still buffered, the restoring request included.
    XCloseDisplay(display_);
  }

 private:
  Display* display_;
  XkbDescPtr xkb_;
  unsigned char entries_ = 0;
};

TEST(KeymapTest, AChangeOnlyXkbReportsIsReadToo) {
  X11Connection connection;
  auto& keymap = connection.keymap();
  ASSERT_TRUE(keymap.state(0));
  auto one = XKeysymToKeycode(connection.display(), XK_1);
  // The test means something only if Shift+1 types an exclamation mark to begin with.
  ASSERT_EQ(xkb_state_key_get_one_sym(keymap.state(ShiftMask), one), XK_exclam);
  int changes = 0;
  keymap.onChange([&] { ++changes; });
  {
    // Lives only in this block: leaving it restores the key type, which is the second change the
    // test waits for.
    ShiftlessTwoLevelKeys shiftless;
    ASSERT_TRUE(waitFor([&] { return changes > 0; }));
    EXPECT_EQ(xkb_state_key_get_one_sym(keymap.state(ShiftMask), one), XK_1);
  }
  // Waits for the looked-up keysym and not for the counter, which is already above 0 from the
  // first change.
  EXPECT_TRUE(waitFor([&] { return xkb_state_key_get_one_sym(keymap.state(ShiftMask), one) == XK_exclam; }));
}

}  // namespace
}  // namespace dotaru::test
