/*
 * Checks which front-app source a session kind gets, and which KWin script path is handed out. The
 * first test runs a table of display and desktop pairs through forSession and reads the result's
 * dynamic type by kindOf. The second builds a throwaway install prefix and looks the script up
 * before and after a copy is put there.
 */
#include "Dotaru/platform/session/SessionFrontApps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Dotaru/platform/session/GnomeShellFrontAppSource.h"
#include "Dotaru/platform/session/KWinFrontAppSource.h"
#include "Dotaru/platform/session/SwayFrontAppSource.h"
#include "SessionTestSupport.h"

namespace dotaru::test {
namespace {

using Display = SessionKind::Display;
using Desktop = SessionKind::Desktop;

// x11 stands for a null result: no source of the session's own.
enum class Chosen { x11, gnomeShell, sway, kwin };

Chosen kindOf(const FrontAppSource* source) {
  if (dynamic_cast<const GnomeShellFrontAppSource*>(source)) return Chosen::gnomeShell;
  if (dynamic_cast<const SwayFrontAppSource*>(source)) return Chosen::sway;
  if (dynamic_cast<const KWinFrontAppSource*>(source)) return Chosen::kwin;
  // A source of some unlisted type fails here rather than passing as x11.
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
      {{Display::wayland, Desktop::kde}, Chosen::kwin},
      // The X server's active window, as on X11.
      {{Display::x11, Desktop::gnome}, Chosen::x11},
      {{Display::x11, Desktop::sway}, Chosen::x11},
      {{Display::x11, Desktop::kde}, Chosen::x11},
      {{Display::wayland, Desktop::other}, Chosen::x11},
      {{Display::none, Desktop::gnome}, Chosen::x11},
  };
  // No applications are needed, as only the type of the source is looked at.
  const FixedApps apps{{}};
  for (const Case& c : cases) {
    const auto source = SessionFrontApps::forSession(c.session, apps);
    EXPECT_EQ(kindOf(source.get()), c.expected)
        << int(c.session.display) << " " << int(c.session.desktop);
  }
}

TEST(SessionFrontApps, HandsKWinTheInstalledScriptElseTheOneInTheSources) {
  QTemporaryDir prefix;
  // The prefix has only bin at first, so the lookup has to fall back to the script in the sources.
  QDir(prefix.path()).mkpath("bin");
  const QString bin = prefix.filePath("bin");
  const QString fromSources = SessionFrontApps::kwinScript(bin);
  EXPECT_TRUE(QFileInfo(fromSources).isFile()) << fromSources.toStdString();
  EXPECT_TRUE(fromSources.endsWith("/dotaru-front-window.js"));

  QDir(prefix.path()).mkpath("share/dotaru/kwin");
  const QString installed = prefix.filePath("share/dotaru/kwin/dotaru-front-window.js");
  ASSERT_TRUE(QFile::copy(fromSources, installed));
  // The same bin now gives the copy under share. The expected path is canonical, since the
  // temporary folder may be reached through a symlink.
  EXPECT_EQ(SessionFrontApps::kwinScript(bin), QFileInfo(installed).canonicalFilePath());
}

}  // namespace
}  // namespace dotaru::test
