#include "DotaruCore/DotaruPrograms.h"

namespace dotaru::DotaruPrograms {
namespace {

std::vector<std::filesystem::path> installedThenBeside(const std::filesystem::path& executable,
                                                       const std::filesystem::path& installedFolder,
                                                       std::string_view name) {
  const auto folder = executable.parent_path();
  return {(folder / installedFolder / name).lexically_normal(), (folder / name).lexically_normal()};
}

}  // namespace

std::vector<std::filesystem::path> ibusEngines(const std::filesystem::path& trayExecutable) {
  return installedThenBeside(trayExecutable, DOTARU_LIBEXEC_FROM_BIN, ibusEngineName);
}

std::vector<std::filesystem::path> trays(const std::filesystem::path& engineExecutable) {
  return installedThenBeside(engineExecutable, DOTARU_BIN_FROM_LIBEXEC, trayName);
}

std::filesystem::path installedTray() { return DOTARU_INSTALLED_TRAY; }

}  // namespace dotaru::DotaruPrograms
