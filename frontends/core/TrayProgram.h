#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "DotaruCore/ProcessIdentity.h"

namespace dotaru {

// Which program an input method trusts as Dotaru's tray: the tray installed with it (beside the
// running program, as DotaruPrograms places it, and where this build installs it), or the one
// DOTARU_TRAY_PROGRAM names (the test suites run a tray of their own).
class TrayProgram {
 public:
  // The programs trusted from the running process's own executable.
  static std::vector<std::filesystem::path> trusted();

  explicit TrayProgram(std::shared_ptr<const ProcessIdentity> identity,
                       std::vector<std::filesystem::path> programs = trusted());

  // Whether the process runs one of those programs.
  bool runs(std::uint32_t pid) const { return identity_->runsAnyOf(pid, programs_); }

 private:
  std::shared_ptr<const ProcessIdentity> identity_;
  std::vector<std::filesystem::path> programs_;
};

}  // namespace dotaru
