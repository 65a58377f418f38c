#pragma once

#include <memory>

#include <QString>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/InstalledApps.h"
#include "Dotaru/platform/SessionKind.h"

namespace dotaru {

// Where a Wayland session tells which application is in front: GNOME through Dotaru's Shell
// extension, sway through its IPC, KDE Plasma through Dotaru's KWin script. nullptr elsewhere: on
// X11 the X server's active window tells.
struct SessionFrontApps {
  static std::unique_ptr<FrontAppSource> forSession(const SessionKind& session, const InstalledApps& apps);
  // The KWin script for a Dotaru whose executable is in executableDir: the installed one beside
  // its prefix, else the one in the sources.
  static QString kwinScript(const QString& executableDir);
};

}  // namespace dotaru
