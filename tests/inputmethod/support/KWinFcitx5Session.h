#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PipedProcess.h"
#include "TestDesktop.h"
#include "TextClient.h"

namespace dotaru::test {

// KDE Plasma 6's compositor, KWin, headless (its virtual backend, no Xwayland) with Fcitx5 and
// Dotaru's addon as its input method, once per test binary: the private desktop for its session
// bus and folders, the build's addon installed into a prefix of the session, then kwin_wayland
// starting fcitx5 itself (--inputmethod, what kwinrc's [Wayland] InputMethod does in Plasma):
// only the process KWin starts gets input-method v1, on a Wayland connection KWin hands it.
//
// How the clients find Fcitx5 here, as on Plasma: GTK 3 with no GTK_IM_MODULE takes its Wayland
// module, text-input v3, which KWin joins to Fcitx5's input-method v1 (keys go to Fcitx5 first,
// through the keyboard grab input-method v1 gives it); Qt 6 with QT_IM_MODULE=fcitx talks to
// Fcitx5 over D-Bus (its frontend "dbusfrontend") and takes its keys from KWin itself.
// Keys come from KWin's fake-input protocol (session/kwin_keyboard.py).
class KWinFcitx5Session {
 public:
  // `prepare` runs on the desktop before fcitx5 starts (the settings the addon reads first).
  KWinFcitx5Session(const std::string& buildFolder, const std::function<void()>& prepare);
  ~KWinFcitx5Session();
  KWinFcitx5Session(const KWinFcitx5Session&) = delete;
  KWinFcitx5Session& operator=(const KWinFcitx5Session&) = delete;

  // Whether this machine has KWin 6 (kwin_wayland --version); the reason it cannot run if not.
  static std::string whyNotAvailable();

  TestDesktop& desktop() { return *desktop_; }
  const TestDesktop& desktop() const { return *desktop_; }
  // fcitx5's process, which Dotaru's addon runs in (KWin's child).
  pid_t fcitx() const { return fcitx_; }

  // The client of that kind, active, with an empty text; started (in place of another) if need be.
  TextClient& client(TextClient::Kind kind);
  // Types the text (US layout), `delayMs` a key; gives the pace reached, in ms a key.
  double type(const std::string& text, int delayMs);
  // Presses each combination ("BackSpace", "ctrl+a").
  void keys(const std::vector<std::string>& combinations);

 private:
  std::string command(const std::string& json);
  void stopClient();
  void empty();

  std::unique_ptr<TestDesktop> desktop_;
  pid_t kwin_ = 0;
  pid_t fcitx_ = 0;
  std::unique_ptr<PipedProcess> keyboard_;
  TextClient client_;
};

}  // namespace dotaru::test
