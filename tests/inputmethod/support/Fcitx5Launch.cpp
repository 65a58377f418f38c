#include "Fcitx5Launch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DotaruInstall.h"

namespace dotaru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr char kProfile[] = R"([Groups/0]
Name=Default
Default Layout=us
DefaultIM=dotaru

[Groups/0/Items/0]
Name=dotaru
Layout=

[GroupOrder]
0=Default
)";

bool addonAnswers() {
  int status = 0;
  TestDesktop::run({"/bin/sh", "-c",
                    "exec gdbus call --session --dest org.dotaru.InputMethod --object-path /org/dotaru/InputMethod "
                    "--method org.dotaru.InputMethod.HasFocus >/dev/null 2>&1"},
                   {}, &status);
  return status == 0;
}

}  // namespace

void prepareFcitx5(TestDesktop& desktop, const std::string& buildFolder) {
  const std::string prefix = desktop.folder() + "/prefix";
  const std::string library = installFcitx5Addon(buildFolder, prefix);
  setenv("FCITX_ADDON_DIRS", (library + ":" + DOTARU_FCITX5_SYSTEM_ADDONS).c_str(), 1);
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  const std::string system = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
  setenv("XDG_DATA_DIRS", (prefix + "/share:" + system).c_str(), 1);
  const fs::path config = fs::path(std::getenv("XDG_CONFIG_HOME")) / "fcitx5";
  fs::create_directories(config);
  std::ofstream(config / "profile") << kProfile;
  // Clients started from here on: the GTK module waits for each key's answer. Asynchronous, it
  // applies a key the input method lets through (Return) after text committed for later keys
  // when the machine is busy.
  setenv("FCITX_ENABLE_SYNC_MODE", "1", 1);
}

void awaitDotaruAddon() {
  if (!TestDesktop::waitUntil(addonAnswers, 20s)) throw std::runtime_error("fcitx5 did not load Dotaru's addon");
}

pid_t startFcitx5(TestDesktop& desktop, const std::string& buildFolder, const std::string& addons) {
  prepareFcitx5(desktop, buildFolder);
  const pid_t fcitx = desktop.spawn({"fcitx5", "--disable=all", "--enable=" + addons});
  awaitDotaruAddon();
  return fcitx;
}

}  // namespace dotaru::test
