/*
 * Starts a private desktop through a bash launcher and takes over the environment the launcher
 * prints, so that programs spawned afterwards, and this process itself, use that desktop. The
 * launcher lives as long as the write end of its standard input stays open here; shutdown closes
 * it and waits for the launcher to exit. Spawned programs are kept in started_ until they have
 * been stopped or seen to exit. Windows and texts are looked up by helper commands whose output
 * run() collects, and waiting is done by polling with a time limit.
 */
#include "TestDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace dotaru::test {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The pointers lead into the strings of `argv`, which must stay unchanged until the spawn call has
// returned. The null at the end is how posix_spawn finds the end of the list.
std::vector<char*> cArgs(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  return args;
}

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("test desktop: " + what);
}

std::string atspiScript() { return "/usr/bin/python3 -W ignore " DOTARU_ATSPI_TEXT; }

// Takes the desktop launcher's lines, NAME=VALUE to set and a bare NAME to unset, up to the
// empty line that says the desktop is ready; false when the launcher ended before.
bool takeEnvironment(int fd) {
  // The stream takes over the descriptor, so the fclose below closes it as well.
  FILE* in = fdopen(fd, "r");
  char* line = nullptr;
  size_t size = 0;
  bool ready = false;
  while (!ready && getline(&line, &size, in) > 0) {
    std::string entry(line);
    if (entry.ends_with('\n')) entry.pop_back();
    // Only the first '=' separates, since values may have their own: A=unix:path=/x sets A to
    // unix:path=/x.
    auto equals = entry.find('=');
    if (entry.empty()) ready = true;
    else if (equals == std::string::npos) unsetenv(entry.c_str());
    else setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
  }
  std::free(line);
  std::fclose(in);
  return ready;
}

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
// input ends.
void TestDesktop::start(const Options& options) {
  std::vector<std::string> argv{"bash", DOTARU_DESKTOP_LAUNCHER, "--folder", folder_, "--window-manager",
                                "--accessibility"};
  if (options.tray) argv.push_back("--tray");
  // Close-on-exec: only the launcher holds them, so that its input ends with this process.
  int input[2], output[2];
  require(pipe2(input, O_CLOEXEC) == 0, "no pipe");
  require(pipe2(output, O_CLOEXEC) == 0, "no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 are not close-on-exec, so the launcher keeps them as 0 and 1 while the
  // original descriptors disappear at its exec.
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  auto args = cArgs(argv);
  int error = posix_spawnp(&launcher_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The launcher's ends must be closed here. With output[1] still open in this process,
  // takeEnvironment would see no end of file when the launcher dies, and would wait for ever.
  close(input[0]);
  close(output[1]);
  launcherInput_ = input[1];
  if (error != 0) {
    // After a failed spawn the pid means nothing; zero keeps shutdown from waiting for it or
    // killing it.
    launcher_ = 0;
    close(output[0]);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);  // no launcher to remove it
  }
  require(error == 0, "cannot start " DOTARU_DESKTOP_LAUNCHER);
  require(takeEnvironment(output[0]), "the desktop did not start");
  // Comes after takeEnvironment, so that XDG_DATA_HOME is the desktop's and not the one this
  // process began with.
  fs::create_directories(std::string(std::getenv("XDG_DATA_HOME")) + "/applications");
}

void TestDesktop::shutdown() {
  for (auto it = started_.rbegin(); it != started_.rend(); ++it) stop(*it);
  started_.clear();
  if (launcherInput_ >= 0) close(launcherInput_);  // the end of its input stops the desktop
  launcherInput_ = -1;
  if (launcher_) {
    int status = 0;
    // With WNOHANG waitpid gives 0 while the launcher runs and its pid once it has exited, which
    // also reaps it. The long limit leaves it time to take the desktop down.
    if (!waitUntil([&] { return waitpid(launcher_, &status, WNOHANG) == launcher_; }, 30s)) {
      std::fprintf(stderr, "test desktop: the desktop did not stop, killing its launcher\n");
      kill(launcher_, SIGKILL);
      waitpid(launcher_, &status, 0);
    }
    launcher_ = 0;
  }
  folder_.clear();
}

std::string TestDesktop::display() const { return std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""; }

pid_t TestDesktop::spawn(const std::vector<std::string>& argv) {
  // Named after the program without its folder, so two runs of one program share a log, to which
  // both append. startDotaru builds the same path to print the end of the log.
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
  // A child that has already exited but was not reaped still accepts the signal, and is then
  // collected here at the first look.
  bool gone = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 3s);
  if (!gone) {
    std::fprintf(stderr, "test desktop: pid %d ignored TERM, sending KILL\n", pid);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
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
  // Signal 0 is not delivered; it only asks whether the process is still there.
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
  // A blocking read would hold up this loop, and with it `pump`, until the command wrote something
  // or closed its output.
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  std::string out;
  int exitStatus = 0;
  bool done = false;
  // The output is read while the command runs, because a command that fills the pipe stops until
  // somebody reads it.
  while (!done) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
    done = waitpid(pid, &exitStatus, WNOHANG) == pid;
    if (done) break;
    if (pump) pump();
    else std::this_thread::sleep_for(5ms);
  }
  // Between the last read and the exit the command may have written more, which is still in the
  // pipe.
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
  close(pipeFds[0]);
  // A command ended by a signal has no exit status and gives -1.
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
