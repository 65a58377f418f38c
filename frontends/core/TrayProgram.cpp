#include "frontends/core/TrayProgram.h"

#include <unistd.h>

#include <cstdlib>

#include "DotaruCore/DotaruPrograms.h"
#include "DotaruCore/ProcProcessIdentity.h"

namespace dotaru {

std::vector<std::filesystem::path> TrayProgram::trusted() {
  std::vector<std::filesystem::path> programs;
  if (const char* named = std::getenv("DOTARU_TRAY_PROGRAM"); named && *named) programs.emplace_back(named);
  if (const auto self = ProcProcessIdentity().executable(getpid()))
    for (auto& tray : DotaruPrograms::trays(*self)) programs.push_back(std::move(tray));
  programs.push_back(DotaruPrograms::installedTray());
  return programs;
}

TrayProgram::TrayProgram(std::shared_ptr<const ProcessIdentity> identity, std::vector<std::filesystem::path> programs)
    : identity_(std::move(identity)), programs_(std::move(programs)) {}

}  // namespace dotaru
