#pragma once

#include <string>
#include <vector>

#include "DotaruCore/AppEntry.h"

namespace dotaru {

// What a window tells of the application it belongs to (on X11: _GTK_APPLICATION_ID, WM_CLASS and
// the program of its _NET_WM_PID).
struct WindowIdentity {
  std::string gtkApplicationId;
  std::string wmInstance;
  std::string wmClass;
  std::string executable;  // file name

  // The application of the window, trusting first its GTK application ID, then StartupWMClass, then
  // WM_CLASS against entry IDs, then the executable. At each step a listed application wins over an
  // unlisted one (a URL handler's entry shares the class of the real one); otherwise the first.
  // nullptr when nothing matches.
  const AppEntry* findApp(const std::vector<AppEntry>& apps) const;
};

}  // namespace dotaru
