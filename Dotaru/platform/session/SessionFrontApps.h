#pragma once

#include <memory>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/InstalledApps.h"
#include "Dotaru/platform/SessionKind.h"

namespace dotaru {

// Where a Wayland session tells which application is in front: GNOME through Dotaru's Shell
// extension, sway through its IPC. nullptr elsewhere: on X11 the X server's active window tells.
struct SessionFrontApps {
  static std::unique_ptr<FrontAppSource> forSession(const SessionKind& session, const InstalledApps& apps);
};

}  // namespace dotaru
