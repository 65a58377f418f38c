#pragma once

#include <functional>
#include <memory>
#include <string>

#include "InputMethodRig.h"
#include "KWinFcitx5Session.h"

namespace dotaru::test {

// Fcitx5 with Dotaru's addon as KWin 6's input method on a headless KWin (KWinFcitx5Session),
// typed into through KWin's fake input. Dotaru is Fcitx5's only input method.
class KWinFcitx5Rig : public InputMethodRig {
 public:
  // `prepare` runs on the desktop before fcitx5 starts (the settings the addon reads first).
  // Starts the stand-in tray correcting.
  KWinFcitx5Rig(const std::string& buildFolder, const std::function<void()>& prepare);

  std::string name() const override { return "Fcitx5 on KWin"; }
  std::string folder() const override { return session_->desktop().folder(); }
  pid_t engineProcess() const override { return session_->fcitx(); }
  TextClient& client(Kind kind) override { return session_->client(kind); }
  double type(const std::string& text, int delayMs, const std::vector<std::string>& keys = {}) override {
    return typeThenPress(*session_, text, delayMs, keys);
  }
  int keyDelayMs() const override { return 10; }

 private:
  std::unique_ptr<KWinFcitx5Session> session_;
};

}  // namespace dotaru::test
