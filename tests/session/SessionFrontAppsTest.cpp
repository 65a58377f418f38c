#include "Dotaru/platform/session/SessionFrontApps.h"

#include <gtest/gtest.h>

#include "Dotaru/platform/session/GnomeShellFrontAppSource.h"
#include "Dotaru/platform/session/SwayFrontAppSource.h"
#include "SessionTestSupport.h"

namespace dotaru::test {
namespace {

using Display = SessionKind::Display;
using Desktop = SessionKind::Desktop;

enum class Chosen { x11, gnomeShell, sway };

Chosen kindOf(const FrontAppSource* source) {
  if (dynamic_cast<const GnomeShellFrontAppSource*>(source)) return Chosen::gnomeShell;
  if (dynamic_cast<const SwayFrontAppSource*>(source)) return Chosen::sway;
  EXPECT_EQ(source, nullptr);
  return Chosen::x11;
}

TEST(SessionFrontApps, TakesTheSessionsOwnSourceOnWaylandOnly) {
  const struct Case {
    SessionKind session;
    Chosen expected;
  } cases[] = {
      {{Display::wayland, Desktop::gnome}, Chosen::gnomeShell},
      {{Display::wayland, Desktop::sway}, Chosen::sway},
      // The X server's active window, as on X11 (KDE has no source of its own yet).
      {{Display::x11, Desktop::gnome}, Chosen::x11},
      {{Display::x11, Desktop::sway}, Chosen::x11},
      {{Display::wayland, Desktop::kde}, Chosen::x11},
      {{Display::wayland, Desktop::other}, Chosen::x11},
      {{Display::none, Desktop::gnome}, Chosen::x11},
  };
  const FixedApps apps{{}};
  for (const Case& c : cases) {
    const auto source = SessionFrontApps::forSession(c.session, apps);
    EXPECT_EQ(kindOf(source.get()), c.expected)
        << int(c.session.display) << " " << int(c.session.desktop);
  }
}

}  // namespace
}  // namespace dotaru::test
