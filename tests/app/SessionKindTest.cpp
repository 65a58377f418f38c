/*
 * Checks how SessionKind works out the display and the desktop from environment variables, which
 * it reads through a lookup function, so the process's own environment plays no part.
 */
#include "Dotaru/platform/SessionKind.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace dotaru {
namespace {

using Display = SessionKind::Display;
using Desktop = SessionKind::Desktop;

struct Case {
  std::map<std::string, std::string> environment;
  SessionKind expected;
};

TEST(SessionKindTest, ReadsTheSessionFromItsEnvironment) {
  // A session type of wayland wins although DISPLAY is set, while tty with a DISPLAY counts as
  // x11. Desktop names are compared as whole entries of the colon-separated list: ubuntu:GNOME is
  // gnome, GNOME-Classic:GNOME-Flashback is not.
  const Case cases[] = {
      {{{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "GNOME"}},
       {Display::wayland, Desktop::gnome}},
      {{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}, {"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}},
       {Display::x11, Desktop::gnome}},
      {{{"WAYLAND_DISPLAY", "wayland-1"}, {"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}},
       {Display::wayland, Desktop::sway}},
      {{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}}, {Display::wayland, Desktop::kde}},
      {{{"XDG_SESSION_TYPE", "tty"}, {"DISPLAY", ":1"}, {"XDG_CURRENT_DESKTOP", "XFCE"}}, {Display::x11, Desktop::other}},
      {{{"XDG_CURRENT_DESKTOP", "GNOME-Classic:GNOME-Flashback"}}, {Display::none, Desktop::other}},
      {{}, {Display::none, Desktop::other}},
  };
  for (const Case& c : cases) {
    // A variable that is not set reads as an empty string.
    const SessionKind kind = SessionKind::fromEnvironment([&](const char* name) {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::string() : found->second;
    });
    EXPECT_EQ(kind, c.expected) << testing::PrintToString(c.environment);
  }
}

}  // namespace
}  // namespace dotaru
