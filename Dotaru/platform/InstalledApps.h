#pragma once

#include <functional>
#include <vector>

#include "DotaruCore/AppEntry.h"

namespace dotaru {

// The applications installed on the desktop, kept current while the program runs.
class InstalledApps {
 public:
  using Handler = std::function<void()>;

  virtual ~InstalledApps() = default;
  // Reads the applications, then follows their changes. Later calls do nothing.
  virtual void start() = 0;
  // One entry per bundle identifier, the unlisted ones included (AppEntry::listed); empty before start.
  virtual const std::vector<AppEntry>& apps() const = 0;
  // Called on the main thread each time apps() has changed.
  virtual void onChange(Handler handler) = 0;
};

}  // namespace dotaru
