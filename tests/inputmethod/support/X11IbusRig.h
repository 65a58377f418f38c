#pragma once

#include "InputMethodRig.h"
#include "X11InputMethodSession.h"

namespace dotaru::test {

// IBus on a private X11 desktop (X11InputMethodSession), typed into with xdotool. Dotaru's
// engine is chosen with `ibus engine`; the session's own is IBus's US keyboard.
class X11IbusRig : public InputMethodRig {
 public:
  explicit X11IbusRig(TestDesktop::Options options);

  X11InputMethodSession& session() { return *session_; }

  std::string name() const override { return "IBus on X11"; }
  std::string folder() const override { return session_->desktop().folder(); }
  void chooseDotaru() override;
  void chooseOwnInputMethod() override;
  pid_t engineProcess() const override;
  TextClient& client(Kind kind) override { return session_->client(kind); }
  double type(const std::string& text, int delayMs, const std::vector<std::string>& keys = {}) override {
    return typeThenPress(*session_, text, delayMs, keys);
  }
  int keyDelayMs() const override { return 5; }

  static constexpr const char* kOwnEngine = "xkb:us::eng";

 private:
  std::unique_ptr<X11InputMethodSession> session_;
};

}  // namespace dotaru::test
