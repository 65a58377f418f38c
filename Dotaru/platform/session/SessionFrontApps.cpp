/*
 * Chooses the source of the front application from the session's display and desktop, and finds
 * the script file that the KDE source needs.
 */
#include "Dotaru/platform/session/SessionFrontApps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include "Dotaru/platform/session/GnomeShellFrontAppSource.h"
#include "Dotaru/platform/session/KWinFrontAppSource.h"
#include "Dotaru/platform/session/SwayFrontAppSource.h"

namespace dotaru {

QString SessionFrontApps::kwinScript(const QString& executableDir) {
  // The macro has no + before it: it must be a string literal, joined to "/../" at compile time.
  const QString installed = executableDir + "/../" DOTARU_KWIN_SCRIPT_INSTALLED;
  // canonicalFilePath removes the ".." and any symlinks, but gives an empty string for a missing
  // file, hence the check first.
  return QFileInfo::exists(installed) ? QFileInfo(installed).canonicalFilePath() : QString(DOTARU_KWIN_SCRIPT_SOURCE);
}

std::unique_ptr<FrontAppSource> SessionFrontApps::forSession(const SessionKind& session, const InstalledApps& apps) {
  if (session.display != SessionKind::Display::wayland) return nullptr;
  switch (session.desktop) {
    case SessionKind::Desktop::gnome: return std::make_unique<GnomeShellFrontAppSource>(apps);
    case SessionKind::Desktop::kde:
      return std::make_unique<KWinFrontAppSource>(apps, kwinScript(QCoreApplication::applicationDirPath()));
    case SessionKind::Desktop::sway:
      return std::make_unique<SwayFrontAppSource>(apps, qEnvironmentVariable("SWAYSOCK"));
    default: return nullptr;
  }
}

}  // namespace dotaru
