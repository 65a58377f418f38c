#include "SwayFcitx5Session.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DotaruInstall.h"
#include "Fcitx5Launch.h"
#include "PipedProcess.h"

namespace dotaru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("sway Fcitx5 session: " + what);
}

// A socket sway made in its runtime folder (it picks the names itself).
std::string socketNamed(const fs::path& folder, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().filename().string().starts_with(prefix) && entry.is_socket()) return entry.path().string();
  return {};
}
std::string waylandSocket(const fs::path& folder) { return socketNamed(folder, "wayland-"); }

// Whether sway's seat has a keyboard (its IPC lists the input devices).
bool seatHasKeyboard(const fs::path& runtime) {
  const std::string ipc = socketNamed(runtime, "sway-ipc.");
  if (ipc.empty()) return false;
  int status = 0;
  const std::string inputs = TestDesktop::run({"swaymsg", "-s", ipc, "-r", "-t", "get_inputs"}, {}, &status);
  return status == 0 && inputs.find("\"keyboard\"") != std::string::npos;
}

}  // namespace

SwayFcitx5Session::SwayFcitx5Session(const std::string& buildFolder, const std::function<void()>& prepare)
    : desktop_(std::make_unique<TestDesktop>()) {
  prepare();
  const fs::path folder = desktop_->folder();
  const fs::path runtime = folder / "sway-runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  std::ofstream(folder / "sway.config") << "xwayland disable\noutput HEADLESS-1 resolution 1280x800\n";
  std::vector<std::string> argv{"env", "XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + folder.string(),
                                "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman",
                                "sway", "-c", (folder / "sway.config").string()};
  // sway refuses to run as root (it checks that root cannot be taken back).
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    require(nobody, "no user nobody to run sway as");
    fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
    require(chown(runtime.c_str(), nobody->pw_uid, nobody->pw_gid) == 0, "cannot give sway its runtime folder");
    argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
                               "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups"});
  }
  sway_ = desktop_->spawn(argv);
  std::string socket;
  require(TestDesktop::waitUntil([&] { return !(socket = waylandSocket(runtime)).empty(); }, 20s),
          "sway made no Wayland socket");
  setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
  // sway 1.10's headless seat has no keyboard until a virtual one joins it, and without one no
  // window is ever active: GTK never enables its input method. One stays in the seat for the
  // session: wtype reading its standard input, which ends when the session does.
  seatKeyboard_ = std::make_unique<PipedProcess>(std::vector<std::string>{"wtype", "-"},
                                                 (fs::path(desktop_->folder()) / "seat-keyboard.log").string());
  require(TestDesktop::waitUntil([&] { return seatHasKeyboard(runtime); }, 20s), "no keyboard joined sway's seat");
  setenv("GDK_BACKEND", "wayland", 1);
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  setenv("GTK_IM_MODULE", "fcitx", 1);
  setenv("QT_IM_MODULE", "fcitx", 1);
  fcitx_ = startFcitx5(*desktop_, buildFolder, "keyboard,wayland,waylandim,dbus,dbusfrontend,dotaru");
}

SwayFcitx5Session::~SwayFcitx5Session() {
  if (client_.pid) desktop_->stop(client_.pid);
  seatKeyboard_.reset();
  desktop_->stop(fcitx_);
  desktop_->stop(sway_);
}

TextClient& SwayFcitx5Session::freshClient(TextClient::Kind kind) {
  if (client_.pid) desktop_->stop(client_.pid);
  client_ = {kind, 0, 0, desktop_->folder() + "/" + TextClient::id(kind) + ".txt"};
  fs::remove(client_.file);
  client_.pid = desktop_->spawn(TextClient::command(kind, client_.file));
  // The file appears when the window has the focus.
  require(TestDesktop::waitUntil([&] { return fs::exists(client_.file); }, 20s),
          std::string(TextClient::name(kind)) + " did not take the focus");
  return client_;
}

double SwayFcitx5Session::type(const std::string& text, int delayMs, const std::vector<std::string>& keysAfter) {
  const auto began = std::chrono::steady_clock::now();
  // Each call's keyboard is new to the client: the pause lets its Fcitx5 input context get ready
  // before the first key, which would otherwise reach the field uncorrected.
  std::vector<std::string> argv{"wtype", "-d", std::to_string(delayMs), "-s", "300"};
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find('\n', start);
    const auto line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty()) argv.push_back(line);
    if (end == std::string::npos) break;
    // Time for the client to take in a line before the next key.
    argv.insert(argv.end(), {"-k", "Return", "-s", "100"});
    start = end + 1;
  }
  for (const auto& key : keysAfter) argv.insert(argv.end(), {"-k", key});
  TestDesktop::run(argv);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
  return took.count() / static_cast<double>(std::max<std::size_t>(text.size() + keysAfter.size(), 1));
}

}  // namespace dotaru::test
