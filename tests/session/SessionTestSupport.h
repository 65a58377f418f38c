#pragma once

#include <ostream>
#include <vector>

#include <QString>

#include "Dotaru/platform/InstalledApps.h"
#include "Dotaru/platform/RunningApp.h"

namespace dotaru {

inline void PrintTo(const RunningApp& app, std::ostream* out) {
  *out << "{" << app.bundleID.value_or("(no ID)") << ", " << app.name.value_or("(no name)") << ", pid " << app.pid
       << (app.isCurrent ? ", this process}" : "}");
}

}  // namespace dotaru

namespace dotaru::test {

// The private session bus the test binary started once for all its tests.
QString privateBusAddress();

// A fixed list of installed applications.
struct FixedApps : InstalledApps {
  explicit FixedApps(std::vector<AppEntry> entries) : entries(std::move(entries)) {}
  void start() override {}
  const std::vector<AppEntry>& apps() const override { return entries; }
  void onChange(Handler) override {}
  std::vector<AppEntry> entries;
};

}  // namespace dotaru::test
