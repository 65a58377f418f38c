#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace dotaru {

// Which program an input method trusts as Dotaru's tray: the tray installed with it (the
// installed path, or `dotaru` beside the running program or in ../bin from libexec, as in a
// build tree or a prefix), or the one DOTARU_TRAY_PROGRAM names (tests run a tray of their own).
class TrayProgram {
 public:
  explicit TrayProgram(const std::filesystem::path& installed);

  // Whether the process runs one of those programs.
  bool runs(std::uint32_t pid) const;
  const std::vector<std::filesystem::path>& candidates() const { return candidates_; }

 private:
  std::vector<std::filesystem::path> candidates_;
};

}  // namespace dotaru
