#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Dotaru/platform/InstalledApps.h"
#include "Dotaru/platform/RunningApp.h"
#include "Dotaru/platform/WindowIdentity.h"

namespace dotaru {

// Names the application of a window the desktop reported after its installed desktop entry, the
// key the enabled applications use, as apps lists it at that moment.
class WindowAppNamer {
 public:
  explicit WindowAppNamer(const InstalledApps& apps) : apps_(apps) {}

  // The application of a window of process pid. Without a matching entry it keeps `reportedID`
  // (what the desktop called it) as its ID and name; nothing names it when that is empty too.
  RunningApp name(const WindowIdentity& window, std::int32_t pid, const std::string& reportedID) const;

  // The file name of a process's program; empty when it cannot be read.
  static std::string executableOf(std::int32_t pid);

 private:
  const InstalledApps& apps_;
};

}  // namespace dotaru
