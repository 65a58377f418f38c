#include "X11InputMethodSession.h"

#include "DotaruInstall.h"
#include "X11TextClients.h"
#include "XdotoolTyping.h"

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dotaru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("X11 input-method session: " + what);
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Not gone, nor a zombie waiting for its parent.
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  return std::getline(stat, line) && line.substr(line.rfind(')') + 2, 1) != "Z";
}

}  // namespace

X11InputMethodSession::X11InputMethodSession(TestDesktop::Options options)
    : desktop_(std::make_unique<TestDesktop>(options)), clients_(std::make_unique<X11TextClients>(*desktop_)) {
  components_ = desktop_->folder() + "/ibus-components";
  fs::create_directories(components_);
  setenv("IBUS_COMPONENT_PATH", ("/usr/share/ibus/component:" + components_).c_str(), 1);
  setenv("GTK_IM_MODULE", "ibus", 1);
  setenv("QT_IM_MODULE", "ibus", 1);
  setenv("XMODIFIERS", "@im=ibus", 1);
  // The clients find the daemon by the address file it writes for this display: that survives
  // a restart, an address in the environment would not.
  unsetenv("IBUS_ADDRESS");
  startDaemon();
}

X11InputMethodSession::~X11InputMethodSession() {
  clients_->stopAll();
  stopDaemon();
}

void X11InputMethodSession::startDaemon() {
  // No registry cache: a component installed within the second the last one was read would be missed.
  std::vector<std::string> argv{"ibus-daemon",         "--xim",        "--panel=disable", "--emoji-extension=disable",
                                "--config=disable", "--cache=none"};
  // Only a verbose daemon keeps its engines' output (in its log), for a run with debug messages.
  if (std::getenv("G_MESSAGES_DEBUG")) argv.push_back("--verbose");
  daemon_ = desktop_->spawn(argv);
  // The tool finds the daemon by the address it writes, and succeeds once the daemon answers.
  require(TestDesktop::waitUntil([] {
            int status = 0;
            TestDesktop::run({"/bin/sh", "-c", "exec ibus list-engine >/dev/null 2>&1"}, {}, &status);
            return status == 0;
          }, 20s),
          "ibus-daemon did not start");
}

void X11InputMethodSession::stopDaemon() {
  if (!daemon_) return;
  // Its engines first, each collected by the daemon.
  std::istringstream children(TestDesktop::run({"pgrep", "-P", std::to_string(daemon_)}));
  for (pid_t child; children >> child;) {
    kill(child, SIGTERM);
    TestDesktop::waitUntil([&] { return !running(child); }, 3s);
  }
  desktop_->stop(daemon_);
  daemon_ = 0;
  // Its address, which the next daemon's tool would find before the next one writes its own.
  fs::remove_all(std::string(std::getenv("XDG_CONFIG_HOME")) + "/ibus/bus");
}

void X11InputMethodSession::installComponent(const std::string& file) {
  fs::copy_file(file, components_ + "/" + fs::path(file).filename().string(), fs::copy_options::overwrite_existing);
  restartDaemon();
}

void X11InputMethodSession::restartDaemon() {
  clients_->stopAll();
  stopDaemon();
  startDaemon();
}

// Where the Dotaru cases start: the engine installed as the package installs it.
void X11InputMethodSession::useDotaru(const std::string& buildFolder) {
  installComponent(installDotaru(buildFolder, desktop_->folder() + "/prefix", desktop_->folder()));
  setEngine("dotaru");
}

std::string X11InputMethodSession::installedTray() const { return desktop_->folder() + "/prefix/bin/dotaru"; }

void X11InputMethodSession::setEngine(const std::string& name) {
  TestDesktop::run({"ibus", "engine", name});
  require(TestDesktop::waitUntil([&] { return engine() == name; }, 10s), "IBus did not choose " + name);
}

std::string X11InputMethodSession::engine() const { return trimmed(TestDesktop::run({"ibus", "engine"})); }

TextClient& X11InputMethodSession::client(TextClient::Kind kind) { return clients_->client(kind); }

double X11InputMethodSession::type(const std::string& text, int delayMs) { return XdotoolTyping::type(text, delayMs); }

void X11InputMethodSession::keys(const std::vector<std::string>& combinations) { XdotoolTyping::keys(combinations); }

}  // namespace dotaru::test
