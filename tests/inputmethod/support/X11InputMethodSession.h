#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestDesktop.h"
#include "TextClient.h"
#include "X11TextClients.h"

namespace dotaru::test {

// An X11 desktop with IBus, once per test binary: the private desktop (Xvfb, session bus,
// openbox, accessibility), then ibus-daemon without panel, emoji or config, finding its
// components in the system's folder and in a folder of this session. Clients reach IBus the X11
// way (GTK_IM_MODULE, QT_IM_MODULE, XMODIFIERS), set in this process's environment.
class X11InputMethodSession {
 public:
  explicit X11InputMethodSession(TestDesktop::Options options = {});
  ~X11InputMethodSession();
  X11InputMethodSession(const X11InputMethodSession&) = delete;
  X11InputMethodSession& operator=(const X11InputMethodSession&) = delete;

  TestDesktop& desktop() { return *desktop_; }
  const TestDesktop& desktop() const { return *desktop_; }
  const std::string& componentFolder() const { return components_; }

  // Copies an IBus component file into the session's folder and restarts ibus-daemon, which
  // reads components only when it starts; the clients started before are stopped with it.
  void installComponent(const std::string& file);
  // Restarts ibus-daemon, and with it the engines, which take this process's environment as it
  // is now; the clients started before are stopped with it.
  void restartDaemon();
  pid_t daemon() const { return daemon_; }
  // The Dotaru cases: installs the build's "app" component into a prefix of the session, with
  // `cmake --install BUILD --prefix PREFIX --component app`, installs its component file (the
  // engine command pointing into the prefix) and chooses the engine `dotaru`.
  void useDotaru(const std::string& buildFolder);
  // The tray installed there beside the engine: the engine it takes, and the tray the engine takes.
  std::string installedTray() const;

  // `ibus engine NAME`, waiting until IBus says it is chosen.
  void setEngine(const std::string& name);
  std::string engine() const;

  // The client of that kind, started on first use; made the active window, its text emptied.
  TextClient& client(TextClient::Kind kind);
  // Types with xdotool as a person does: Shift held around the keys it modifies, `delayMs`
  // between keys, a short pause after each Return. Into the active window. Gives the pace
  // reached, in ms a key.
  double type(const std::string& text, int delayMs);
  // Presses each combination (xdotool names: "ctrl+a", "BackSpace").
  void keys(const std::vector<std::string>& combinations);

 private:
  void startDaemon();
  void stopDaemon();

  std::unique_ptr<TestDesktop> desktop_;
  std::string components_;
  pid_t daemon_ = 0;
  std::unique_ptr<X11TextClients> clients_;
};

}  // namespace dotaru::test
