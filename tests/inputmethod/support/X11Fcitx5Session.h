#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestDesktop.h"
#include "TextClient.h"
#include "X11TextClients.h"

namespace dotaru::test {

// An X11 desktop with Fcitx5 and Dotaru's addon, once per test binary: the private desktop, the
// build's addon installed into a prefix of the session as its package installs it, then fcitx5
// with only its X11, D-Bus and XIM frontends, the keyboard and Dotaru; Dotaru is the input
// method of every input context (the only one in the profile). Clients reach Fcitx5 over its
// D-Bus frontend (GTK_IM_MODULE, QT_IM_MODULE), set in this process's environment.
class X11Fcitx5Session {
 public:
  // `prepare` runs on the desktop before fcitx5 starts (the settings the addon reads first).
  X11Fcitx5Session(const std::string& buildFolder, const std::function<void()>& prepare);
  ~X11Fcitx5Session();
  X11Fcitx5Session(const X11Fcitx5Session&) = delete;
  X11Fcitx5Session& operator=(const X11Fcitx5Session&) = delete;

  TestDesktop& desktop() { return *desktop_; }
  const TestDesktop& desktop() const { return *desktop_; }
  // fcitx5's process, which Dotaru's addon runs in.
  pid_t fcitx() const { return fcitx_; }
  // The input method Fcitx5 gives the focused input context ("" when none has the focus).
  std::string inputMethod() const;

  // The client of that kind, started on first use; made the active window, its text emptied.
  TextClient& client(TextClient::Kind kind);
  // Typed with xdotool into the active window; gives the pace reached, in ms a key.
  double type(const std::string& text, int delayMs);
  void keys(const std::vector<std::string>& combinations);

 private:

  std::unique_ptr<TestDesktop> desktop_;
  pid_t fcitx_ = 0;
  std::unique_ptr<X11TextClients> clients_;
};

}  // namespace dotaru::test
