#include "Dotaru/platform/session/SessionFrontApps.h"

#include <QString>

#include "Dotaru/platform/session/GnomeShellFrontAppSource.h"
#include "Dotaru/platform/session/SwayFrontAppSource.h"

namespace dotaru {

std::unique_ptr<FrontAppSource> SessionFrontApps::forSession(const SessionKind& session, const InstalledApps& apps) {
  if (session.display != SessionKind::Display::wayland) return nullptr;
  switch (session.desktop) {
    case SessionKind::Desktop::gnome: return std::make_unique<GnomeShellFrontAppSource>(apps);
    case SessionKind::Desktop::sway:
      return std::make_unique<SwayFrontAppSource>(apps, qEnvironmentVariable("SWAYSOCK"));
    default: return nullptr;
  }
}

}  // namespace dotaru
