#include "KWinFcitx5Session.h"

#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Fcitx5Launch.h"
#include "Spawn.h"

namespace dotaru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr char kSocket[] = "dotaru-kwin";

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("KWin Fcitx5 session: " + what);
}

std::string program(pid_t pid) {
  std::error_code error;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).filename().string();
}

// The fcitx5 KWin started (among its children, as the IBus rig finds its engine).
pid_t childFcitx5(pid_t kwin) {
  std::istringstream children(TestDesktop::run({"pgrep", "-P", std::to_string(kwin)}));
  for (pid_t child; children >> child;)
    if (program(child) == "fcitx5") return child;
  return 0;
}

}  // namespace

std::string KWinFcitx5Session::whyNotAvailable() {
  int status = 0;
  const std::string version =
      TestDesktop::run({"/bin/sh", "-c", "exec kwin_wayland --version 2>/dev/null"}, {}, &status);
  std::smatch major;
  if (status != 0 || !std::regex_search(version, major, std::regex(R"(kwin (\d+)\.)")))
    return "kwin_wayland is not installed (Debian 13: apt-get install --no-install-recommends kwin-wayland)";
  if (std::stoi(major[1]) < 6) return "kwin_wayland is KWin " + major[1].str() + ", not KWin 6 (Plasma 6)";
  return {};
}

KWinFcitx5Session::KWinFcitx5Session(const std::string& buildFolder, const std::function<void()>& prepare)
    : desktop_(std::make_unique<TestDesktop>()) {
  prepare();
  const fs::path folder = desktop_->folder();
  const fs::path runtime = folder / "kwin-runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // KWin offers fake input only to programs whose .desktop file grants it; the test keyboard is
  // a script, which that check cannot name, so this private session turns the check off.
  setenv("KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1", 1);
  prepareFcitx5(*desktop_, buildFolder);
  // Debian installs kwin_wayland with a file capability (CAP_SYS_RESOURCE); where the bounding
  // set lacks it (a container) the program cannot start. A copy carries none.
  const fs::path kwin = folder / "kwin_wayland";
  fs::copy_file(TestDesktop::run({"/bin/sh", "-c", "command -v kwin_wayland | tr -d '\\n'"}), kwin);
  // GTK 3 on Wayland with no module named takes text-input v3; Qt 6 takes Fcitx5's D-Bus module.
  unsetenv("GTK_IM_MODULE");
  setenv("QT_IM_MODULE", "fcitx", 1);
  setenv("GDK_BACKEND", "wayland", 1);
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  kwin_ = desktop_->spawn({kwin.string(), "--virtual", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities",
                           "--socket", kSocket, "--inputmethod",
                           "fcitx5 --disable=all --enable=keyboard,wayland,waylandim,dbus,dbusfrontend,dotaru"});
  require(TestDesktop::waitUntil([&] { return fs::exists(runtime / kSocket); }, 30s), "KWin made no Wayland socket");
  setenv("WAYLAND_DISPLAY", kSocket, 1);
  awaitDotaruAddon();
  fcitx_ = childFcitx5(kwin_);
  require(fcitx_ != 0, "KWin started no fcitx5");
  keyboard_ = std::make_unique<PipedProcess>(std::vector<std::string>{"/usr/bin/python3", DOTARU_KWIN_KEYBOARD},
                                             (folder / "kwin-keyboard.log").string());
  require(keyboard_->readLine(30s) == "ready", "KWin gave the keyboard no fake input (see kwin-keyboard.log)");
}

KWinFcitx5Session::~KWinFcitx5Session() {
  stopClient();
  keyboard_.reset();
  // fcitx5 is KWin's: it ends with it.
  desktop_->stop(kwin_);
}

void KWinFcitx5Session::stopClient() {
  if (!client_.pid) return;
  Spawn::stop(client_.pid, 5s);
  client_ = {};
}

TextClient& KWinFcitx5Session::client(TextClient::Kind kind) {
  require(kind == TextClient::Kind::gtk3 || kind == TextClient::Kind::qt6, "no such client on this session");
  if (client_.pid && client_.kind == kind) {
    empty();
    return client_;
  }
  stopClient();
  const std::string name = TextClient::id(kind);
  client_ = {kind, 0, 0, desktop_->folder() + "/" + name + ".txt"};
  fs::remove(client_.file);
  client_.pid = Spawn(TextClient::command(kind, client_.file)).noInput().log(desktop_->folder() + "/" + name + ".log").start();
  // The file appears when the window is active; a key that comes back shows that the keyboard
  // and the input method reach it.
  require(TestDesktop::waitUntil([&] { return fs::exists(client_.file); }, 20s), name + " did not become active");
  require(TestDesktop::waitUntil([&] {
            type(".", 10);
            return TestDesktop::waitUntil([&] { return !client_.text().empty(); }, 1s);
          }, 20s),
          "keys do not reach " + name);
  empty();
  return client_;
}

void KWinFcitx5Session::empty() {
  if (!client_.text().empty()) keys({"ctrl+a", "BackSpace"});
  require(TestDesktop::waitUntil([&] { return client_.text().empty(); }, 10s),
          std::string("cannot empty ") + TextClient::name(client_.kind) + ", which shows \"" + client_.text() + "\"");
}

double KWinFcitx5Session::type(const std::string& text, int delayMs) {
  return std::stod(command(nlohmann::json{{"type", text}, {"delay", delayMs}}.dump()));
}

void KWinFcitx5Session::keys(const std::vector<std::string>& combinations) {
  command(nlohmann::json{{"keys", combinations}}.dump());
}

std::string KWinFcitx5Session::command(const std::string& json) {
  keyboard_->writeLine(json);
  const auto answer = keyboard_->readLine(10min);
  require(answer && answer->starts_with("ok"), "the keyboard answered " + answer.value_or("nothing"));
  return answer->size() > 3 ? answer->substr(3) : "0";
}

}  // namespace dotaru::test
