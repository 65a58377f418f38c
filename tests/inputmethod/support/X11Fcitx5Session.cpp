#include "X11Fcitx5Session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DotaruInstall.h"
#include "XdotoolTyping.h"

namespace dotaru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("X11 Fcitx5 session: " + what);
}

// Dotaru alone in the group, so every input context has it; the keyboard layout stays the user's.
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

constexpr char kSystemAddons[] = DOTARU_FCITX5_SYSTEM_ADDONS;

}  // namespace

X11Fcitx5Session::X11Fcitx5Session(const std::string& buildFolder, const std::function<void()>& prepare)
    : desktop_(std::make_unique<TestDesktop>()) {
  prepare();
  const std::string prefix = desktop_->folder() + "/prefix";
  const std::string addons = installFcitx5Addon(buildFolder, prefix);
  setenv("FCITX_ADDON_DIRS", (addons + ":" + kSystemAddons).c_str(), 1);
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  setenv("XDG_DATA_DIRS", (prefix + "/share:" + (dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share")).c_str(), 1);
  const fs::path config = fs::path(std::getenv("XDG_CONFIG_HOME")) / "fcitx5";
  fs::create_directories(config);
  std::ofstream(config / "profile") << kProfile;
  setenv("GTK_IM_MODULE", "fcitx", 1);
  setenv("QT_IM_MODULE", "fcitx", 1);
  setenv("XMODIFIERS", "@im=fcitx", 1);
  fcitx_ = desktop_->spawn({"fcitx5", "--disable=all", "--enable=keyboard,xcb,dbus,dbusfrontend,xim,dotaru"});
  // The addon owns its name on the session bus once Fcitx5 has loaded it.
  require(TestDesktop::waitUntil([] {
            int status = 0;
            TestDesktop::run({"/bin/sh", "-c",
                              "exec gdbus call --session --dest org.dotaru.InputMethod --object-path "
                              "/org/dotaru/InputMethod --method org.dotaru.InputMethod.HasFocus >/dev/null 2>&1"},
                             {}, &status);
            return status == 0;
          }, 20s),
          "fcitx5 did not load Dotaru's addon");
}

X11Fcitx5Session::~X11Fcitx5Session() {
  for (auto& [kind, client] : clients_) desktop_->stop(client.pid);
  clients_.clear();
  desktop_->stop(fcitx_);
}

std::string X11Fcitx5Session::inputMethod() const {
  auto answer = TestDesktop::run({"gdbus", "call", "--session", "--dest", "org.fcitx.Fcitx5", "--object-path",
                                  "/controller", "--method", "org.fcitx.Fcitx.Controller1.CurrentInputMethod"});
  // ('dotaru',)
  const auto open = answer.find('\''), close = answer.rfind('\'');
  return open == std::string::npos || close == open ? "" : answer.substr(open + 1, close - open - 1);
}

TextClient X11Fcitx5Session::start(TextClient::Kind kind) {
  TextClient client{kind, 0, 0, desktop_->folder() + "/" + TextClient::id(kind) + ".txt"};
  fs::remove(client.file);
  auto window = desktop_->startWindow(TextClient::command(kind, client.file));
  client.pid = window.pid;
  client.window = window.id;
  // The file appears when the window is active.
  require(TestDesktop::waitUntil([&] { return fs::exists(client.file); }, 20s),
          std::string(TextClient::name(kind)) + " did not become active");
  return client;
}

TextClient& X11Fcitx5Session::client(TextClient::Kind kind) {
  auto found = clients_.find(kind);
  if (found == clients_.end()) found = clients_.emplace(kind, start(kind)).first;
  auto& client = found->second;
  desktop_->activate(client.window);
  if (!client.text().empty()) {
    keys({"ctrl+a", "BackSpace"});
    require(TestDesktop::waitUntil([&] { return client.text().empty(); }, 10s),
            std::string("cannot empty ") + TextClient::name(kind));
  }
  return client;
}

double X11Fcitx5Session::type(const std::string& text, int delayMs) { return XdotoolTyping::type(text, delayMs); }

void X11Fcitx5Session::keys(const std::vector<std::string>& combinations) { XdotoolTyping::keys(combinations); }

}  // namespace dotaru::test
