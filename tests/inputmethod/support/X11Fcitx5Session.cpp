#include "X11Fcitx5Session.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "Fcitx5Launch.h"
#include "XdotoolTyping.h"

namespace dotaru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("X11 Fcitx5 session: " + what);
}

}  // namespace

X11Fcitx5Session::X11Fcitx5Session(const std::string& buildFolder, const std::function<void()>& prepare)
    : desktop_(std::make_unique<TestDesktop>()) {
  prepare();
  setenv("GTK_IM_MODULE", "fcitx", 1);
  setenv("QT_IM_MODULE", "fcitx", 1);
  setenv("XMODIFIERS", "@im=fcitx", 1);
  fcitx_ = startFcitx5(*desktop_, buildFolder, "keyboard,xcb,dbus,dbusfrontend,xim,dotaru");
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
