#include "frontends/core/TrayProgram.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace dotaru {
namespace {

std::filesystem::path resolved(const std::filesystem::path& path) {
  std::error_code error;
  auto real = std::filesystem::canonical(path, error);
  return error ? std::filesystem::path() : real;
}

}  // namespace

TrayProgram::TrayProgram(const std::filesystem::path& installed) {
  if (const char* named = std::getenv("DOTARU_TRAY_PROGRAM"); named && *named) candidates_.push_back(resolved(named));
  candidates_.push_back(resolved(installed));
  const auto self = resolved("/proc/self/exe").parent_path();
  if (!self.empty()) {
    candidates_.push_back(resolved(self / "dotaru"));
    candidates_.push_back(resolved(self / ".." / "bin" / "dotaru"));
  }
  std::erase(candidates_, std::filesystem::path());
}

bool TrayProgram::runs(std::uint32_t pid) const {
  if (pid == 0) return false;
  const auto program = resolved("/proc/" + std::to_string(pid) + "/exe");
  if (program.empty()) return false;
  for (const auto& candidate : candidates_)
    if (program == candidate) return true;
  return false;
}

}  // namespace dotaru
