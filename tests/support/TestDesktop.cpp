#include "TestDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace dotaru::test {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::vector<char*> cArgs(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  return args;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("test desktop: " + what);
}

}  // namespace

TestDesktop::TestDesktop() {
  char pattern[] = "/tmp/dotaru-x11.XXXXXX";
  require(mkdtemp(pattern), "no temporary folder");
  folder_ = pattern;
  auto home = folder_ + "/home";
  fs::create_directories(home + "/.config");
  fs::create_directories(home + "/.cache");
  fs::create_directories(home + "/.local/share/applications");
  fs::create_directory(folder_ + "/run");
  chmod((folder_ + "/run").c_str(), 0700);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (folder_ + "/run").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  for (const char* name : {"NO_AT_BRIDGE", "GTK_MODULES", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS",
                           "WAYLAND_DISPLAY", "DISPLAY"})
    unsetenv(name);
  try {
    startServer();
    startSessionBus();
    startWindowManager();
    enableAccessibility();
  } catch (...) {
    shutdown();
    throw;
  }
}

TestDesktop::~TestDesktop() { shutdown(); }

void TestDesktop::shutdown() {
  for (auto it = started_.rbegin(); it != started_.rend(); ++it) stop(*it);
  started_.clear();
  if (busPid_) {  // last: the services it started leave with it
    kill(busPid_, SIGTERM);
    waitUntil([this] { return kill(busPid_, 0) != 0; }, 3s);
    busPid_ = 0;
  }
  if (!folder_.empty() && !std::getenv("DOTARU_KEEP_DESKTOP")) {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  folder_.clear();
}

std::string TestDesktop::display() const { return std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""; }

pid_t TestDesktop::spawn(const std::vector<std::string>& argv) {
  auto log = folder_ + "/" + fs::path(argv[0]).filename().string() + ".log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  auto args = cArgs(argv);
  int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  require(error == 0, "cannot start " + argv[0]);
  started_.push_back(pid);
  return pid;
}

void TestDesktop::stop(pid_t pid) {
  if (kill(pid, SIGTERM) != 0) return;
  int status = 0;
  bool gone = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 3s);
  if (!gone) {
    std::fprintf(stderr, "test desktop: pid %d ignored TERM, sending KILL\n", pid);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  std::erase(started_, pid);
}

bool TestDesktop::hasExited(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return false;
  std::erase(started_, pid);
  return true;
}

void TestDesktop::startServer() {
  auto displayFile = folder_ + "/displayfd";
  // -displayfd writes the display number once the server accepts connections.
  spawn({"/bin/sh", "-c",
         "exec Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>'" + displayFile + "'"});
  require(waitUntil([&] { return fs::exists(displayFile) && fs::file_size(displayFile) > 0; }, 10s),
          "Xvfb did not start");
  auto number = readFile(displayFile);
  number.erase(number.find_last_not_of(" \n") + 1);
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

void TestDesktop::startSessionBus() {
  // After DISPLAY: the accessibility bus launcher it activates inherits it.
  auto out = run({"dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"});
  std::istringstream lines(out);
  std::string address, pid;
  std::getline(lines, address);
  std::getline(lines, pid);
  require(!address.empty() && !pid.empty(), "no session bus");
  busPid_ = std::stoi(pid);
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

void TestDesktop::startWindowManager() {
  // openbox runs its startup command once it is fully up (it maintains _NET_ACTIVE_WINDOW).
  auto ready = folder_ + "/openbox.ready";
  spawn({"openbox", "--startup", "touch '" + ready + "'"});
  require(waitUntil([&] { return fs::exists(ready); }, 10s), "openbox did not start");
}

void TestDesktop::enableAccessibility() {
  int status = 0;
  run({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method",
       "org.a11y.Bus.GetAddress"},
      {}, &status);
  require(status == 0, "no accessibility bus");
  run({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method",
       "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled", "<true>"});
}

TestDesktop::Window TestDesktop::startWindow(const std::vector<std::string>& argv) {
  Window window;
  window.pid = spawn(argv);
  auto id = run({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--pid",
                 std::to_string(window.pid)});
  require(!id.empty(), "no window for " + argv[0]);
  window.id = std::stoul(id);
  activate(window.id);
  return window;
}

void TestDesktop::activate(unsigned long window) {
  run({"xdotool", "windowactivate", "--sync", std::to_string(window)});
}

TestDesktop::Window TestDesktop::mousepad() {
  if (mousepad_.pid && kill(mousepad_.pid, 0) == 0) return mousepad_;
  // One instance per session bus: a second one would hand its file to the first and exit.
  auto file = folder_ + "/mousepad.txt";
  std::ofstream{file};
  auto window = startWindow({"mousepad", file});
  require(waitUntil([&] { return std::system((atspiScript() + " ready " + std::to_string(window.pid)).c_str()) == 0; },
                    20s),
          "mousepad's text is not on the accessibility bus");
  mousepad_ = window;
  return window;
}

std::string TestDesktop::run(const std::vector<std::string>& argv, const std::function<void()>& pump, int* status) {
  int pipeFds[2];
  require(pipe(pipeFds) == 0, "no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  auto args = cArgs(argv);
  int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  require(error == 0, "cannot run " + argv[0]);
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  std::string out;
  int exitStatus = 0;
  bool done = false;
  while (!done) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
    done = waitpid(pid, &exitStatus, WNOHANG) == pid;
    if (done) break;
    if (pump) pump();
    else std::this_thread::sleep_for(5ms);
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
  close(pipeFds[0]);
  if (status) *status = WIFEXITED(exitStatus) ? WEXITSTATUS(exitStatus) : -1;
  return out;
}

bool TestDesktop::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                           const std::function<void()>& pump) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (pump) pump();
    else std::this_thread::sleep_for(20ms);
  }
  return true;
}

std::string TestDesktop::atspiScript() { return "/usr/bin/python3 -W ignore " DOTARU_ATSPI_TEXT; }

std::string TestDesktop::focusedText(pid_t pid) {
  return run({"/usr/bin/python3", "-W", "ignore", DOTARU_ATSPI_TEXT, "text", std::to_string(pid)});
}

}  // namespace dotaru::test
