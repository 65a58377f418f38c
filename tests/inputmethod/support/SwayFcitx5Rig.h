#pragma once

#include <functional>
#include <string>

#include "InputMethodRig.h"
#include "SwayFcitx5Session.h"

namespace dotaru::test {

// Fcitx5 with Dotaru's addon on a headless sway session (SwayFcitx5Session), typed into with
// wtype. Dotaru is Fcitx5's only input method. Each typing goes into a new client (see
// SwayFcitx5Session::freshClient), so the engine's hearing the tray is shown once, when the
// rig starts, rather than before each case.
class SwayFcitx5Rig : public InputMethodRig {
 public:
  // `prepare` runs on the desktop before fcitx5 starts (the settings the addon reads first).
  // Starts the stand-in tray correcting.
  SwayFcitx5Rig(const std::string& buildFolder, const std::function<void()>& prepare);

  std::string name() const override { return "Fcitx5 on sway"; }
  std::string folder() const override { return session_->desktop().folder(); }
  pid_t engineProcess() const override { return session_->fcitx(); }
  TextClient& client(Kind kind) override { return session_->freshClient(kind); }
  double type(const std::string& text, int delayMs, const std::vector<std::string>& keys = {}) override {
    return session_->type(text, delayMs, keys);
  }
  int keyDelayMs() const override { return 5; }
  bool typesOncePerClient() const override { return true; }

 private:
  std::unique_ptr<SwayFcitx5Session> session_;
};

}  // namespace dotaru::test
