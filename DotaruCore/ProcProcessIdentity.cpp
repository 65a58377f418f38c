#include "DotaruCore/ProcProcessIdentity.h"

#include <string>
#include <string_view>

namespace dotaru {
namespace {

// What Linux adds to the link of a process whose file was removed or replaced since it started
// (an upgrade). It still runs what was installed at that path: whoever can put a program there
// now could have then, so the path alone counts.
constexpr std::string_view removedMark = " (deleted)";

}  // namespace

std::optional<std::filesystem::path> ProcProcessIdentity::executable(std::int64_t pid) const {
  if (pid <= 0) return std::nullopt;
  std::error_code error;
  std::string link = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string();
  if (error || link.empty()) return std::nullopt;
  if (link.ends_with(removedMark)) link.resize(link.size() - removedMark.size());
  return std::filesystem::path(link);
}

}  // namespace dotaru
