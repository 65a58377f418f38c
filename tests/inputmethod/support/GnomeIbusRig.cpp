#include "GnomeIbusRig.h"

#include <filesystem>
#include <fstream>

namespace dotaru::test {

GnomeIbusRig::GnomeIbusRig(GnomeWaylandSession::Options options)
    : ownSources_(options.inputSources), session_(std::make_unique<GnomeWaylandSession>(std::move(options))) {}

void GnomeIbusRig::chooseDotaru() { session_->setInputSources({"dotaru", ownSources_.front()}); }

pid_t GnomeIbusRig::engineProcess() const {
  // gnome-shell started ibus-daemon, which started the engine: one of the processes that carry
  // the session's mark (gnome-session.sh).
  const std::string mark = "DOTARU_SESSION=" + session_->folder();
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    if (programOf(pid) != "dotaru-ibus-engine") continue;
    std::ifstream in(entry.path() / "environ");
    for (std::string variable; std::getline(in, variable, '\0');)
      if (variable == mark) return pid;
  }
  return 0;
}

}  // namespace dotaru::test
