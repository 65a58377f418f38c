#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace dotaru {

// Which program a process of this machine runs, told from its pid: how one of Dotaru's processes
// knows that a peer on the session bus is the program it expects and not any other process of
// the session that took the peer's name.
class ProcessIdentity {
 public:
  virtual ~ProcessIdentity() = default;

  // The executable the process runs, every link resolved; nothing when the process is gone or
  // cannot be read (another user's), or for a pid that names no process (0 or less).
  virtual std::optional<std::filesystem::path> executable(std::int64_t pid) const = 0;

  // Whether the process runs one of the programs, each path resolved as far as it exists. A
  // process that is nobody runs none; an empty path is no program.
  bool runsAnyOf(std::int64_t pid, const std::vector<std::filesystem::path>& programs) const;
  bool runs(std::int64_t pid, const std::filesystem::path& program) const { return runsAnyOf(pid, {program}); }
};

}  // namespace dotaru
