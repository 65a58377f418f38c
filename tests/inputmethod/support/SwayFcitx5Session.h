#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PipedProcess.h"
#include "TestDesktop.h"
#include "TextClient.h"

namespace dotaru::test {

// A headless sway session (no Xwayland) with Fcitx5 and Dotaru's addon, once per test binary:
// the private desktop for its session bus and folders, sway on the headless backend (run as
// nobody when this process is root: sway will not run as root), the build's addon installed into
// a prefix of the session, then fcitx5 with its Wayland input-method, D-Bus frontend, keyboard
// and Dotaru. Clients are Wayland clients reaching Fcitx5 over its D-Bus frontend.
class SwayFcitx5Session {
 public:
  // `prepare` runs on the desktop before fcitx5 starts (the settings the addon reads first).
  SwayFcitx5Session(const std::string& buildFolder, const std::function<void()>& prepare);
  ~SwayFcitx5Session();
  SwayFcitx5Session(const SwayFcitx5Session&) = delete;
  SwayFcitx5Session& operator=(const SwayFcitx5Session&) = delete;

  TestDesktop& desktop() { return *desktop_; }
  const TestDesktop& desktop() const { return *desktop_; }
  // fcitx5's process, which Dotaru's addon runs in.
  pid_t fcitx() const { return fcitx_; }

  // A new client of that kind, the focused window, in place of the one before. Each wtype call is
  // a new virtual keyboard with a keymap of its own: after the first one, GTK 3 drops the keys
  // the input method lets through (Backspace, Return) though it takes text committed for the
  // others; a client that saw no keyboard before takes one wtype call right.
  TextClient& freshClient(TextClient::Kind kind);
  // Types the text, then presses the keys (wtype names: "BackSpace"), with one wtype call.
  // `delayMs` between keys, a short pause after each Return. Gives the pace reached, in ms a key.
  double type(const std::string& text, int delayMs, const std::vector<std::string>& keysAfter = {});

 private:
  std::unique_ptr<TestDesktop> desktop_;
  pid_t sway_ = 0;
  pid_t fcitx_ = 0;
  std::unique_ptr<PipedProcess> seatKeyboard_;
  TextClient client_;
};

}  // namespace dotaru::test
