// Dotaru as a citizen of the desktop it runs on: it asks before switching accessibility on, and
// reads a selected word without sending the application a key or touching the clipboard.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "DotaruCore/JsonFileStore.h"
#include "DotaruLaunch.h"
#include "TestDesktop.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

TestDesktop* desktop = nullptr;
pid_t dotaruPid = 0;

std::string settingsFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/dotaru/settings.json"; }

void xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  TestDesktop::run(args);
}

std::string accessibilityEnabled() {
  return TestDesktop::run({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                           "--method", "org.freedesktop.DBus.Properties.Get", "org.a11y.Status", "IsEnabled"});
}

void setAccessibility(bool on) {
  TestDesktop::run({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                    "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled",
                    on ? "<true>" : "<false>"});
}

std::string clipboard() { return TestDesktop::run({"xclip", "-o", "-selection", "clipboard"}); }
std::string primary() { return TestDesktop::run({"xclip", "-o", "-selection", "primary"}); }

bool ignores(const std::string& word) {
  return TestDesktop::waitUntil([&] {
    const auto words = JsonFileStore(settingsFile()).data("dotaru.ignoredWords");
    return words && words->find('"' + word + '"') != std::string::npos;
  }, 5s);
}

// A dialog of Dotaru's on screen (its tray icon is a window too), or 0.
unsigned long dotaruDialog() {
  std::istringstream windows(
      TestDesktop::run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(dotaruPid)}));
  for (unsigned long window = 0; windows >> window;) {
    const auto type = TestDesktop::run({"xprop", "-id", std::to_string(window), "_NET_WM_WINDOW_TYPE"});
    if (type.find("_NET_WM_WINDOW_TYPE_DIALOG") != std::string::npos) return window;
  }
  return 0;
}

class DesktopConventions : public testing::Test {
 protected:
  // Dotaru launched on a desktop where accessibility is off, as on a fresh session.
  static void SetUpTestSuite() {
    desktop = new TestDesktop({.tray = true});
    setAccessibility(false);
    JsonFileStore(settingsFile()).setBool("dotaru.isOn", true);
    dotaruPid = startDotaru(*desktop, DOTARU_APP, XK_i);
    ASSERT_NE(dotaruPid, 0) << "Dotaru did not start";
  }
  static void TearDownTestSuite() {
    delete desktop;
    desktop = nullptr;
  }
};

// Runs first (tests run in the order written): the question is open from the launch.
TEST_F(DesktopConventions, LaunchAsksForAccessibilityAndANoLeavesItOff) {
  unsigned long question = 0;
  ASSERT_TRUE(TestDesktop::waitUntil([&] { return (question = dotaruDialog()) != 0; }, 5s)) << "no question";
  EXPECT_EQ(accessibilityEnabled(), "(<false>,)\n");
  desktop->activate(question);
  xdotool({"key", "Escape"});
  EXPECT_TRUE(TestDesktop::waitUntil([] { return dotaruDialog() == 0; }, 5s));
  EXPECT_TRUE(TestDesktop::waitUntil([] {
    return JsonFileStore(settingsFile()).object("dotaru.accessibilityDeclined") == KeyValueStore::Value{true};
  }, 5s));
  EXPECT_EQ(accessibilityEnabled(), "(<false>,)\n");
}

TEST_F(DesktopConventions, TheIgnoreShortcutInATerminalReadsPrimaryAndInterruptsNothing) {
  auto terminal = desktop->startWindow(
      {"xterm", "-geometry", "40x5+0+0", "-e", "sh", "-c", "echo selam; exec sleep 1000"});
  ASSERT_TRUE(TestDesktop::waitUntil([&] {
    xdotool({"mousemove", "--window", std::to_string(terminal.id), "12", "8", "click", "--repeat", "2", "1"});
    return TestDesktop::waitUntil([] { return primary() == "selam"; }, 1s);
  }, 10s));
  xdotool({"key", "ctrl+alt+super+i"});
  EXPECT_TRUE(ignores("selam"));
  // The foreground program would have ended on Control-C, and the terminal with it.
  EXPECT_FALSE(TestDesktop::waitUntil([&] { return desktop->hasExited(terminal.pid); }, 1s));
  desktop->stop(terminal.pid);
}

TEST_F(DesktopConventions, WithoutTheAccessibilityBusTheWordComesFromPrimaryAndTheClipboardStays) {
  auto box = desktop->startWindow({"env", "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent", DOTARU_TEXTBOX});
  ASSERT_TRUE(TestDesktop::waitUntil([&] {
    xdotool({"key", "ctrl+a", "BackSpace"});
    xdotool({"type", "--delay", "50", "kelime"});
    xdotool({"key", "ctrl+a"});
    return TestDesktop::waitUntil([] { return primary() == "kelime"; }, 1s);
  }, 10s));
  auto keeper = desktop->spawn({"/bin/sh", "-c", "printf 'önceki içerik' | xclip -quiet -selection clipboard -i"});
  ASSERT_TRUE(TestDesktop::waitUntil([&] { return clipboard() == "önceki içerik"; }, 5s));
  xdotool({"key", "ctrl+alt+super+i"});
  EXPECT_TRUE(ignores("kelime"));
  // Nobody took the clipboard from its keeper.
  EXPECT_FALSE(desktop->hasExited(keeper));
  EXPECT_EQ(clipboard(), "önceki içerik");
  desktop->stop(box.pid);
}

}  // namespace
}  // namespace dotaru::test
