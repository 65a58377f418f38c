#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ShortcutGrab.h"
#include "TestDesktop.h"

namespace dotaru::test {

// The program startDotaru runs: the build tree's, or the installed copy DOTARU_E2E_APP names.
inline std::string dotaruProgram(const std::string& buildTreeApp) {
  const char* installed = std::getenv("DOTARU_E2E_APP");
  return installed ? installed : buildTreeApp;
}

// Starts Dotaru on the desktop and waits until it holds its shortcuts (Ctrl+Alt+Super+key), that
// is, until launching has finished. Gives its process, or 0 after printing the end of its log.
inline pid_t startDotaru(TestDesktop& desktop, const std::string& buildTreeApp, KeySym key) {
  const std::string app = dotaruProgram(buildTreeApp);
  const pid_t pid = desktop.spawn({app});
  Display* display = XOpenDisplay(nullptr);
  const bool ready = TestDesktop::waitUntil([&] { return grabbedByAnother(display, key); }, std::chrono::seconds(10));
  XCloseDisplay(display);
  if (ready) return pid;
  // Its own words on why, for a run on a machine nobody watches.
  const auto log = desktop.folder() + "/" + std::filesystem::path(app).filename().string() + ".log";
  std::system(("tail -n 20 '" + log + "'").c_str());
  return 0;
}

}  // namespace dotaru::test
