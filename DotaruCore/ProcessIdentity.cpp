#include "DotaruCore/ProcessIdentity.h"

namespace dotaru {
namespace {

std::filesystem::path resolved(const std::filesystem::path& path) {
  std::error_code error;
  auto real = std::filesystem::weakly_canonical(path, error);
  return error ? path.lexically_normal() : real;
}

}  // namespace

bool ProcessIdentity::runsAnyOf(std::int64_t pid, const std::vector<std::filesystem::path>& programs) const {
  const auto running = executable(pid);
  if (!running) return false;
  const auto actual = resolved(*running);
  for (const auto& program : programs)
    if (!program.empty() && resolved(program) == actual) return true;
  return false;
}

}  // namespace dotaru
