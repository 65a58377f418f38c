/*
 * Drives the X11 keyboard listener with real key presses, sent by xdotool, by the platform's
 * injector or by KeyRebinder, and checks the KeyEvents its handler gets. ListenerTest installs a
 * handler that appends to a shared vector, which fills while the event loop runs, so a test sends
 * its keys and then waits with receive() before it looks. Earlier keys stay in that vector until
 * it is cleared, and several tests clear it between cases. OwnWindow and GrabbingWindow are plain
 * Xlib clients on their own connections that give the keys a known destination: the active window
 * of this process, or a client holding a keyboard grab.
 */
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>


#include "DotaruCore/KeyCode.h"
#include "Dotaru/platform/x11/X11KeyInjector.h"
#include "Dotaru/platform/x11/X11KeyboardListener.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "KeyRebinder.h"
#include "X11TestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

// A bare window of this process in front: keys sent to it have no side effects.
class OwnWindow {
 public:
  // The mask chooses which core events this client selects; leave out FocusChangeMask to act like
  // a client that gets no core focus events.
  explicit OwnWindow(long events = KeyPressMask | FocusChangeMask) : display_(XOpenDisplay(nullptr)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
    // Xlib takes format 32 property data as an array of longs, also where a long has 64 bits, so
    // the pid must be widened before its address is passed.
    unsigned long pid = getpid();
    // Set before the window is mapped: the search below finds the window by this pid, and the
    // tests expect it as targetPid.
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
    XSelectInput(display_, window_, events);
    XMapWindow(display_, window_);
    // xdotool looks from another connection, so the server must have handled the requests above
    // before it starts.
    XSync(display_, False);
    // Blocks until the window is visible, so that the activation below has a mapped window to work
    // on.
    run({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(getpid())});
    desktop().activate(window_);
  }
  // Closing the connection also destroys the window, as the server frees a client's resources with
  // it.
  ~OwnWindow() { XCloseDisplay(display_); }

 private:
  Display* display_;
  Window window_;
};

// A launcher like dmenu: an override-redirect window without _NET_WM_PID that grabs the keyboard.
class GrabbingWindow {
 public:
  GrabbingWindow() : display_(XOpenDisplay(nullptr)) {
    XSetWindowAttributes attributes{};
    // The window manager leaves such a window alone, so mapping it neither waits for the manager
    // nor makes it the active window.
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | FocusChangeMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 300, 40, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(display_, window_);
    // The window has to be viewable before grab() is called, or XGrabKeyboard answers
    // GrabNotViewable.
    XSync(display_, False);
  }
  ~GrabbingWindow() { XCloseDisplay(display_); }
  // True only if the server granted the grab. Asynchronous modes keep key events flowing while it
  // is held, and with no window focused for it the keys come here just because of the grab.
  bool grab() {
    bool grabbed = XGrabKeyboard(display_, window_, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XSync(display_, False);
    return grabbed;
  }
  void ungrab() {
    XUngrabKeyboard(display_, CurrentTime);
    // The release must have reached the server before xdotool, on another connection, sends the
    // next key, or that key would still go to the grab.
    XSync(display_, False);
  }

 private:
  Display* display_;
  Window window_;
};

// gtest builds a new fixture for each test, so each one has its own X11Platform and starts with no
// events.
class ListenerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x11.keyboard().install([this](const KeyEvent& event) {
      events.push_back(event);
      return KeyboardListener::Disposition::pass;
    }));
  }
  // Waits for at least count events since the last clear(), running the event loop meanwhile, and
  // gives false when the time limit passes. More may have come, so a test that needs an exact
  // number checks the size afterwards.
  bool receive(std::size_t count) { return waitFor([&] { return events.size() >= count; }); }
  std::string text() const {
    std::string all;
    for (auto& event : events) all += event.characters;
    return all;
  }

  // How many keycodes type keysym at their first level, as the server's keymap says now.
  static int keycodesTyping(KeySym keysym) {
    // A connection of its own, asked anew on each call, so the answer is the server's present
    // keymap.
    Display* display = XOpenDisplay(nullptr);
    int min = 0, max = 0, perKeycode = 0, count = 0;
    XDisplayKeycodes(display, &min, &max);
    KeySym* map = XGetKeyboardMapping(display, min, max - min + 1, &perKeycode);
    // The map holds perKeycode keysyms for each keycode, the first level in front. With min 8 and
    // perKeycode 7, keycode 10 starts at index 14. The comparison adds 1 or 0.
    for (int keycode = min; keycode <= max; ++keycode) count += map[(keycode - min) * perKeycode] == keysym;
    XFree(map);
    XCloseDisplay(display);
    return count;
  }

  X11Platform x11;
  std::vector<KeyEvent> events;
};

TEST_F(ListenerTest, TypedTextArrivesWithTheProcessOfTheFocusedWindow) {
  auto mousepad = emptyMousepad();
  // The condition never holds, so this is a pause of 200 ms in which the event loop runs and late
  // events still come in, to be cleared below.
  waitFor([] { return false; }, std::chrono::milliseconds(200));  // the keys that emptied it
  events.clear();
  xdotool({"type", "--delay", "15", "Merhaba, Dunya 42!"});
  // The text has 18 characters, spaces and punctuation included, and each is one event.
  ASSERT_TRUE(receive(18));
  EXPECT_EQ(text(), "Merhaba, Dunya 42!");
  for (auto& event : events) {
    EXPECT_EQ(event.targetPid, mousepad.pid);
    EXPECT_FALSE(event.ownEvent);
    EXPECT_EQ(event.type, KeyEvent::Type::keyDown);
  }
}

TEST_F(ListenerTest, KeysGiveVirtualKeyCodesModifiersAndText) {
  OwnWindow window;
  struct Case {
    const char* keys;
    std::uint16_t keyCode;
    bool command, control, option;
    const char* characters;
  };
  // BackSpace is Delete here and the Delete key is ForwardDelete. Alt and Super both set command,
  // and neither sets option. Letters share KeyCode::Character and are told apart by their text,
  // while ctrl+c has a code of its own and the control character 3 as its text.
  const Case cases[] = {
      {"Return", KeyCode::Return, false, false, false, "\r"},
      {"KP_Enter", KeyCode::KeypadEnter, false, false, false, "\r"},
      {"BackSpace", KeyCode::Delete, false, false, false, "\b"},
      {"Tab", KeyCode::Tab, false, false, false, "\t"},
      {"Left", KeyCode::LeftArrow, false, false, false, ""},
      {"Home", KeyCode::Home, false, false, false, ""},
      {"Next", KeyCode::PageDown, false, false, false, ""},
      {"Delete", KeyCode::ForwardDelete, false, false, false, "\x7f"},
      {"Escape", KeyCode::Escape, false, false, false, "\x1b"},
      {"ctrl+c", KeyCode::ANSI_C, false, true, false, "\x03"},
      {"alt+b", KeyCode::Character, true, false, false, "b"},
      {"super+x", KeyCode::Character, true, false, false, "x"},
      {"shift+a", KeyCode::Character, false, false, false, "A"},
  };
  for (auto& c : cases) {
    events.clear();
    xdotool({"key", c.keys});
    ASSERT_TRUE(receive(1)) << c.keys;
    auto& event = events.back();
    EXPECT_EQ(event.keyCode, c.keyCode) << c.keys;
    EXPECT_EQ(event.command, c.command) << c.keys;
    EXPECT_EQ(event.control, c.control) << c.keys;
    EXPECT_EQ(event.option, c.option) << c.keys;
    EXPECT_EQ(event.characters, c.characters) << c.keys;
    EXPECT_EQ(event.targetPid, getpid()) << c.keys;
  }
}

TEST_F(ListenerTest, DeadKeysComposeAndOtherLayoutsTypeTheirLetters) {
  OwnWindow window;
  struct Case {
    std::vector<std::string> layout;
    std::vector<std::string> keys;
    std::vector<std::string> characters;
    bool option;  // of the last key
  };
  // A dead key gives an event with empty text, and the key after it carries the composed letter:
  // dead_acute, then e, gives "" and "é". With the third level key held, q on the Turkish layout
  // types "@" and option is set.
  const Case cases[] = {
      {{"-layout", "us", "-variant", "intl"}, {"dead_acute", "e"}, {"", "é"}, false},
      {{"-layout", "tr"}, {"idotless", "scedilla", "Iabovedot", "gbreve"}, {"ı", "ş", "İ", "ğ"}, false},
      {{"-layout", "tr"}, {"ISO_Level3_Shift+q"}, {"@"}, true},
  };
  for (auto& c : cases) {
    std::vector<std::string> setxkbmap{"setxkbmap"};
    setxkbmap.insert(setxkbmap.end(), c.layout.begin(), c.layout.end());
    run(setxkbmap);
    // Dotaru binds its second space key again after a layout change: a keymap change that would
    // cancel a dead key pressed meanwhile. Type once it is there.
    ASSERT_TRUE(waitFor([&] { return keycodesTyping(XK_space) >= 2; })) << c.keys[0];
    events.clear();
    std::vector<std::string> args{"key", "--delay", "20"};
    args.insert(args.end(), c.keys.begin(), c.keys.end());
    xdotool(args);
    ASSERT_TRUE(receive(c.characters.size())) << c.keys[0];
    // An exact count: the press of ISO_Level3_Shift must give no event of its own, so the last
    // case expects one event, not two.
    ASSERT_EQ(events.size(), c.characters.size()) << c.keys[0];
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].characters, c.characters[i]) << c.keys[i];
    EXPECT_EQ(events.back().option, c.option) << c.keys[0];
  }
  // The layout belongs to the server, not to this test, so it would stay Turkish for the tests
  // that run next.
  run({"setxkbmap", "-layout", "us"});
}

// As xdotool types what the layout lacks: the key is rebound right before it is pressed.
TEST_F(ListenerTest, AKeyReboundJustBeforeItsPressTypesItsNewKeysym) {
  OwnWindow window;
  KeyRebinder rebinder;
  auto keycode = rebinder.keycodeOf(XK_q);
  // The same keycode gets each keysym in turn, so a listener reading an old keymap would report
  // the previous character. The last case leaves q on its key again.
  const std::pair<KeySym, const char*> cases[] = {{XK_ccedilla, "ç"}, {XK_EuroSign, "€"}, {XK_q, "q"}};
  for (auto [keysym, characters] : cases) {
    events.clear();
    rebinder.bind(keycode, keysym);
    rebinder.tap(keycode);
    rebinder.sync();
    ASSERT_TRUE(receive(1)) << characters;
    EXPECT_EQ(events[0].characters, characters);
  }
}

TEST_F(ListenerTest, OwnInjectionsAreMarkedInOrderAndTheUsersKeysAreNot) {
  OwnWindow window;
  KeyEvent space;
  space.characters = " ";
  // The copied stroke is built from an event that has only its text set.
  x11.injector().post({KeyStroke::typed("ı"), KeyStroke::typed("A"), KeyStroke::backspace(), KeyStroke::copyOf(space)});
  xdotool({"key", "b"});
  ASSERT_TRUE(receive(5));
  ASSERT_EQ(events.size(), 5u);
  const char* characters[] = {"ı", "A", "\b", " ", "b"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(events[i].characters, characters[i]) << i;
    // Injected strokes reach the handler as well. Indexes 0 to 3 are the injected ones, and index
    // 4 is the b from xdotool, which must not be marked although it follows them directly.
    EXPECT_EQ(events[i].ownEvent, i < 4) << i;
  }
}

// The user's next keys arrive while one is handled: the handler takes them in at once, from the
// socket, without the event loop, and they are not handed to it a second time.
TEST(ListenerHandler, TakesInTheKeysRecordedBehindTheOneItHandles) {
  // Not a ListenerTest, because this handler has to call back into the keyboard while it runs.
  OwnWindow window;
  X11Platform x11;
  std::vector<std::string> handled, taken;
  ASSERT_TRUE(x11.keyboard().install([&](const KeyEvent& event) {
    handled.push_back(event.characters);
    // Only a starts the nested part. If b or c were handed over too, they would end up in handled
    // and fail the comparison below.
    if (event.characters != "a") return KeyboardListener::Disposition::pass;
    // Blocks the event loop as a slow handling would.
    EXPECT_EQ(std::system("xdotool key b c"), 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Polls, since the keys may be recorded a little after xdotool has ended. It sleeps with
    // usleep and not with waitFor(), which would run the event loop and so could deliver b and c
    // the ordinary way. The deadline keeps a lost key from hanging the test.
    while (taken.size() < 2 && std::chrono::steady_clock::now() < deadline) {
      for (auto& behind : x11.keyboard().takeRecorded()) taken.push_back(behind.characters);
      usleep(1000);
    }
    return KeyboardListener::Disposition::pass;
  }));
  xdotool({"key", "a"});
  ASSERT_TRUE(waitFor([&] { return !handled.empty(); }));
  waitFor([] { return false; }, std::chrono::milliseconds(100));  // b and c would be handled by now
  EXPECT_EQ(handled, std::vector<std::string>{"a"});
  EXPECT_EQ(taken, (std::vector<std::string>{"b", "c"}));
}

TEST_F(ListenerTest, KeysToAClientHoldingAKeyboardGrabAreMarked) {
  // No core focus events, as GTK 3 (XInput 2): the focus coming back to it is not recorded.
  OwnWindow window{KeyPressMask};
  GrabbingWindow launcher;
  ASSERT_TRUE(launcher.grab());
  xdotool({"key", "a"});
  ASSERT_TRUE(receive(1));
  EXPECT_TRUE(events[0].toGrabbingClient);
  // The launcher has no _NET_WM_PID, and the key must not be credited to OwnWindow, which was
  // active before the grab.
  EXPECT_EQ(events[0].targetPid, 0);

  launcher.ungrab();
  xdotool({"key", "b"});
  // Events are not cleared here, so b is the second one, at index 1.
  ASSERT_TRUE(receive(2));
  EXPECT_FALSE(events[1].toGrabbingClient);
  EXPECT_EQ(events[1].targetPid, getpid());
}

TEST_F(ListenerTest, ClicksArriveAndTheWheelDoesNot) {
  OwnWindow window;
  // Button 4 is the wheel turned up and button 1 the left button. The wheel goes first, so its
  // event, if there were one, would be expected ahead of the click.
  xdotool({"click", "4"});
  xdotool({"click", "1"});
  ASSERT_TRUE(receive(1));
  waitFor([] { return false; }, std::chrono::milliseconds(100));  // a wheel event would be here by now
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, KeyEvent::Type::mouseDown);
}

}  // namespace
}  // namespace dotaru::test
