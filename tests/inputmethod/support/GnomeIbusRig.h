#pragma once

#include <string>
#include <vector>

#include "GnomeWaylandSession.h"
#include "InputMethodRig.h"

namespace dotaru::test {

// IBus on a headless GNOME Shell Wayland session (GnomeWaylandSession), typed into through
// mutter's remote-desktop keyboard. Dotaru's engine is chosen as the first input source; the
// session's own are the sources it started with.
class GnomeIbusRig : public InputMethodRig {
 public:
  explicit GnomeIbusRig(GnomeWaylandSession::Options options);

  GnomeWaylandSession& session() { return *session_; }

  std::string name() const override { return "IBus on GNOME Wayland"; }
  std::string folder() const override { return session_->folder(); }
  void chooseDotaru() override;
  void chooseOwnInputMethod() override { session_->setInputSources(ownSources_); }
  pid_t engineProcess() const override;
  TextClient& client(Kind kind) override { return session_->client(kind); }
  double type(const std::string& text, int delayMs, const std::vector<std::string>& keys = {}) override {
    return typeThenPress(*session_, text, delayMs, keys);
  }
  // At 5 ms a key IBus's own engine already flips letter case here.
  int keyDelayMs() const override { return 10; }

 private:
  std::vector<std::string> ownSources_;
  std::unique_ptr<GnomeWaylandSession> session_;
};

}  // namespace dotaru::test
