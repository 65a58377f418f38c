#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "TestDesktop.h"

namespace dotaru::test {

// Installs the build's "app" component into `prefix` (`cmake --install BUILD --prefix PREFIX
// --component app`) and writes Dotaru's IBus component file into `componentFolder`, its engine
// command pointing into the prefix: the installed file names the engine where the build was
// configured to go, which is not where a test installs it. Gives the component file.
inline std::string installDotaru(const std::string& buildFolder, const std::string& prefix,
                                 const std::string& componentFolder) {
  namespace fs = std::filesystem;
  int status = 0;
  TestDesktop::run({"cmake", "--install", buildFolder, "--prefix", prefix, "--component", "app"}, {}, &status);
  if (status != 0) throw std::runtime_error("cannot install the build into " + prefix);
  std::string engine;
  for (const auto& entry : fs::recursive_directory_iterator(prefix))
    if (entry.path().filename() == "dotaru-ibus-engine") engine = entry.path().string();
  if (engine.empty()) throw std::runtime_error("no dotaru-ibus-engine under " + prefix);
  std::ifstream in(prefix + "/share/ibus/component/dotaru.xml");
  std::stringstream component;
  component << in.rdbuf();
  const std::string file = componentFolder + "/dotaru.xml";
  std::ofstream(file) << std::regex_replace(component.str(), std::regex("<exec>[^ <]*"), "<exec>" + engine);
  return file;
}

// Installs the build's Fcitx5 addon (its "fcitx5" component) into `prefix`; gives the folder
// that holds the addon's library, for FCITX_ADDON_DIRS (the files Fcitx5 reads are under
// PREFIX/share/fcitx5, for XDG_DATA_DIRS).
inline std::string installFcitx5Addon(const std::string& buildFolder, const std::string& prefix) {
  namespace fs = std::filesystem;
  int status = 0;
  TestDesktop::run({"cmake", "--install", buildFolder, "--prefix", prefix, "--component", "fcitx5"}, {}, &status);
  if (status != 0) throw std::runtime_error("cannot install the Fcitx5 addon into " + prefix);
  for (const auto& entry : fs::recursive_directory_iterator(prefix))
    if (entry.path().filename() == "libdotaru-fcitx5.so") return entry.path().parent_path().string();
  throw std::runtime_error("no libdotaru-fcitx5.so under " + prefix);
}

}  // namespace dotaru::test
