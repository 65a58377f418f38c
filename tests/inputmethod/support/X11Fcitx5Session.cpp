/*
 * Runs fcitx5 on a private X11 desktop and passes client and typing calls on to the shared
 * helpers. The constructor's order matters: `prepare` writes settings before fcitx5 reads them,
 * and the input-method variables are set before a client starts, which happens on first use.
 */
#include "X11Fcitx5Session.h"

#include "Fcitx5Launch.h"
#include "XdotoolTyping.h"

namespace dotaru::test {

X11Fcitx5Session::X11Fcitx5Session(const std::string& buildFolder, const std::function<void()>& prepare)
    : desktop_(std::make_unique<TestDesktop>()), clients_(std::make_unique<X11TextClients>(*desktop_)) {
  prepare();
  setenv("GTK_IM_MODULE", "fcitx", 1);
  setenv("QT_IM_MODULE", "fcitx", 1);
  setenv("XMODIFIERS", "@im=fcitx", 1);
  fcitx_ = startFcitx5(*desktop_, buildFolder, "keyboard,xcb,dbus,dbusfrontend,xim,dotaru");
}

X11Fcitx5Session::~X11Fcitx5Session() {
  clients_->stopAll();
  desktop_->stop(fcitx_);
}

std::string X11Fcitx5Session::inputMethod() const {
  auto answer = TestDesktop::run({"gdbus", "call", "--session", "--dest", "org.fcitx.Fcitx5", "--object-path",
                                  "/controller", "--method", "org.fcitx.Fcitx.Controller1.CurrentInputMethod"});
  // ('dotaru',)
  const auto open = answer.find('\''), close = answer.rfind('\'');
  // The name lies between the first and the last quote, so ('dotaru',) gives dotaru; an answer
  // without quotes, or with a single one, gives "".
  return open == std::string::npos || close == open ? "" : answer.substr(open + 1, close - open - 1);
}

TextClient& X11Fcitx5Session::client(TextClient::Kind kind) { return clients_->client(kind); }

double X11Fcitx5Session::type(const std::string& text, int delayMs) { return XdotoolTyping::type(text, delayMs); }

void X11Fcitx5Session::keys(const std::vector<std::string>& combinations) { XdotoolTyping::keys(combinations); }

}  // namespace dotaru::test
