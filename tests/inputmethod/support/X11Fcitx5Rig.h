#pragma once

#include <functional>
#include <string>

#include "InputMethodRig.h"
#include "X11Fcitx5Session.h"

namespace dotaru::test {

// Fcitx5 with Dotaru's addon on a private X11 desktop (X11Fcitx5Session), typed into with
// xdotool. Dotaru is Fcitx5's only input method.
class X11Fcitx5Rig : public InputMethodRig {
 public:
  // `prepare` runs on the desktop before fcitx5 starts (the settings the addon reads first).
  X11Fcitx5Rig(const std::string& buildFolder, const std::function<void()>& prepare);

  X11Fcitx5Session& session() { return *session_; }

  std::string name() const override { return "Fcitx5 on X11"; }
  std::string folder() const override { return session_->desktop().folder(); }
  pid_t engineProcess() const override { return session_->fcitx(); }
  TextClient& client(Kind kind) override { return session_->client(kind); }
  double type(const std::string& text, int delayMs, const std::vector<std::string>& keys = {}) override {
    return typeThenPress(*session_, text, delayMs, keys);
  }
  int keyDelayMs() const override { return 5; }

 private:
  std::unique_ptr<X11Fcitx5Session> session_;
};

}  // namespace dotaru::test
