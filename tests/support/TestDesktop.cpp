#include "TestDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "LauncherEnvironment.h"
#include "Spawn.h"

namespace dotaru::test {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("test desktop: " + what);
}

std::string atspiScript() { return "/usr/bin/python3 -W ignore " DOTARU_ATSPI_TEXT; }

}  // namespace

TestDesktop::TestDesktop() : TestDesktop(Options{}) {}

TestDesktop::TestDesktop(Options options) {
  // An array and not a literal, because mkdtemp writes the folder's name over the six X.
  char pattern[] = "/tmp/dotaru-x11.XXXXXX";
  require(mkdtemp(pattern), "no temporary folder");
  folder_ = pattern;
  try {
    start(options);
  } catch (...) {
    // No destructor runs for an object whose constructor throws, so whatever was already started
    // is stopped here.
    shutdown();
    throw;
  }
}

TestDesktop::~TestDesktop() { shutdown(); }

// The launcher prints the desktop's environment, then keeps the desktop until its standard
// input ends: also when this process ends, even by a crash.
void TestDesktop::start(const Options& options) {
  std::vector<std::string> argv{"bash", DOTARU_DESKTOP_LAUNCHER, "--folder", folder_, "--window-manager",
                                "--accessibility"};
  if (options.tray) argv.push_back("--tray");
  try {
    launcher_ = std::make_unique<PipedProcess>(argv, "", 30s);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);  // no launcher to remove it
    throw;
  }
  require(takeLauncherEnvironment(*launcher_, 120s), "the desktop did not start");
  fs::create_directories(std::string(std::getenv("XDG_DATA_HOME")) + "/applications");
}

void TestDesktop::shutdown() {
  while (!started_.empty()) stop(started_.back());
  launcher_.reset();  // the end of its input stops the desktop
  folder_.clear();
}

std::string TestDesktop::display() const { return std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""; }

pid_t TestDesktop::spawn(const std::vector<std::string>& argv) {
  const pid_t pid = Spawn(argv).noInput().log(folder_ + "/" + fs::path(argv[0]).filename().string() + ".log").start();
  started_.push_back(pid);
  return pid;
}

void TestDesktop::stop(pid_t pid) {
  if (!Spawn::stop(pid, 3s)) std::fprintf(stderr, "test desktop: pid %d ignored TERM, was killed\n", pid);
  std::erase(started_, pid);
}

// True only once per process: the call that notices the exit also reaps it, and waitpid no longer
// knows the pid afterwards.
bool TestDesktop::hasExited(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return false;
  std::erase(started_, pid);
  return true;
}

TestDesktop::Window TestDesktop::startWindow(const std::vector<std::string>& argv) {
  Window window;
  window.pid = spawn(argv);
  // xdotool --sync waits without a limit of its own, so timeout ends it after 20 seconds; the
  // output is then empty and the next line throws.
  auto id = run({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--pid",
                 std::to_string(window.pid)});
  require(!id.empty(), "no window for " + argv[0]);
  // With several windows there is one ID per line, and stoul stops after the first.
  window.id = std::stoul(id);
  activate(window.id);
  return window;
}

// Gives a window with ID 0 when the time runs out, instead of throwing, and pid 0 when xdotool
// prints no process for the window.
TestDesktop::Window TestDesktop::findWindow(const std::string& name, std::chrono::seconds limit) {
  Window window;
  std::string id;
  // Asked again and again: xdotool gives up when a window it looks at goes away meanwhile.
  if (!waitUntil([&] { return !(id = run({"xdotool", "search", "--onlyvisible", "--name", name})).empty(); }, limit))
    return window;
  window.id = std::stoul(id);
  auto pid = run({"xdotool", "getwindowpid", std::to_string(window.id)});
  window.pid = pid.empty() ? 0 : std::stoi(pid);
  return window;
}

void TestDesktop::activate(unsigned long window) {
  run({"xdotool", "windowactivate", "--sync", std::to_string(window)});
}

TestDesktop::Window TestDesktop::mousepad() {
  if (mousepad_.pid && kill(mousepad_.pid, 0) == 0) return mousepad_;
  // One instance per session bus: a second one would hand its file to the first and exit.
  auto file = folder_ + "/mousepad.txt";
  // A mousepad stopped by TERM counts as crashed: the next one would offer to restore its
  // session, in a window that takes the focus from the text.
  run({"gsettings", "set", "org.xfce.mousepad.preferences.file", "session-restore", "never"});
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
  require(pipe2(pipeFds, O_CLOEXEC) == 0, "no pipe");
  pid_t pid = 0;
  try {
    pid = Spawn(argv).output(pipeFds[1]).start();
  } catch (...) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    throw;
  }
  close(pipeFds[1]);
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  std::string out;
  auto drain = [&] {
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  };
  int exitStatus = 0;
  for (;;) {
    drain();
    if (waitpid(pid, &exitStatus, WNOHANG) == pid) break;
    if (pump) pump();
    else std::this_thread::sleep_for(5ms);
  }
  drain();
  close(pipeFds[0]);
  if (status) *status = WIFEXITED(exitStatus) ? WEXITSTATUS(exitStatus) : -1;
  return out;
}

// The condition is checked before the clock, so it is tried at least once even with a limit of
// zero. With a `pump` there is no sleep, and the pump sets the pace.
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

std::string TestDesktop::focusedText(pid_t pid) {
  return run({"/usr/bin/python3", "-W", "ignore", DOTARU_ATSPI_TEXT, "text", std::to_string(pid)});
}

}  // namespace dotaru::test
