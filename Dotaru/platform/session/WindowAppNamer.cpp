/*
 * Builds a RunningApp from a window's identity: a matching installed entry gives ID and name,
 * otherwise the reported ID serves as both. The program's file name, one of the clues for the
 * match, comes from /proc.
 */
#include "Dotaru/platform/session/WindowAppNamer.h"

#include <filesystem>

#include <unistd.h>

namespace dotaru {

RunningApp WindowAppNamer::name(const WindowIdentity& window, std::int32_t pid, const std::string& reportedID) const {
  RunningApp app;
  app.pid = pid;
  app.isCurrent = pid > 0 && pid == getpid();
  if (const AppEntry* entry = window.findApp(apps_.apps())) {
    app.bundleID = entry->bundleID;
    app.name = entry->name.empty() ? entry->bundleID : entry->name;
  } else if (!reportedID.empty()) {
    app.bundleID = reportedID;
    app.name = reportedID;
  }
  return app;
}

std::string WindowAppNamer::executableOf(std::int32_t pid) {
  if (pid <= 0) return {};
  std::error_code error;
  auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  // The link cannot be read once the process has ended or when permission is lacking; the window
  // is then matched without it.
  return error ? std::string() : target.filename().string();
}

}  // namespace dotaru
