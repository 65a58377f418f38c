#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "FakeTray.h"
#include "TextClient.h"

namespace dotaru::test {

// A desktop session under test, as the input-method cases drive it: an input method with
// Dotaru's engine (IBus) or addon (Fcitx5) installed as its package installs it, text clients
// of the kinds it runs, keys typed as a person types them, and a stand-in tray in place of
// Dotaru's. One per test binary, started once (see SessionUnderTest); a session joins the
// shared cases (CorrectionTest.cpp) by implementing this.
class InputMethodRig {
 public:
  using Kind = TextClient::Kind;

  virtual ~InputMethodRig();
  InputMethodRig(const InputMethodRig&) = delete;
  InputMethodRig& operator=(const InputMethodRig&) = delete;

  // For messages: "IBus on X11".
  virtual std::string name() const = 0;
  // Where the session keeps its logs.
  virtual std::string folder() const = 0;

  // Makes Dotaru's engine the clients' input method, and gives the session's own back; nothing
  // where Dotaru's is the only one.
  virtual void chooseDotaru() {}
  virtual void chooseOwnInputMethod() {}
  // The process Dotaru's engine runs in (with Fcitx5, fcitx5's own); 0 while none runs.
  virtual pid_t engineProcess() const = 0;

  // The client of that kind with the focus and an empty text, started if need be.
  virtual TextClient& client(Kind kind) = 0;
  // Types the text as a person does, `delayMs` between keys, then presses the named keys
  // ("BackSpace", "space", "Return"), into the focused client. Gives the pace reached, in ms a key.
  virtual double type(const std::string& text, int delayMs, const std::vector<std::string>& keys = {}) = 0;
  // The pace at which typing comes through this session's input method exactly.
  virtual int keyDelayMs() const = 0;
  // True where a client takes one typing right and loses keys of the next, so that each typing
  // needs a client of its own (see SwayFcitx5Session::freshClient).
  virtual bool typesOncePerClient() const { return false; }

  // What the stand-in tray answers the engine: whether it corrects, as Dotaru's tray answers
  // for an application in front that is enabled or not. Starts the stand-in on first use.
  void setCorrecting(bool correcting);
  // Stops the stand-in, which gives up the tray's name on the bus (for Dotaru's own tray).
  void stopFakeTray();
  // Types "cok " into the client until it shows "çok ": the engine has heard the tray and
  // takes the client's keys. False when it has not within 30 s.
  bool awaitCorrection(Kind kind);

  // Types the text into the client of that kind and counts the words it shows unlike
  // `expected`, printing them and a measure line (`what` types it: "Dotaru").
  int typeCountingWrongWords(Kind kind, const std::string& text, int delayMs, const std::string& expected,
                             const std::string& what);

  // A variable of the environment Dotaru's engine runs in; nothing while no engine runs or it
  // has no such variable.
  std::optional<std::string> engineEnvironment(const std::string& variable) const;

 protected:
  // The engines obey only a tray whose process runs Dotaru's tray program, or the one
  // DOTARU_TRAY_PROGRAM names: here the interpreter the stand-in tray runs in. Put in this
  // process's environment before a session starts, so that its input method takes it: ibus-daemon
  // passes its own on to the engines it starts, fcitx5 loads the addon into its process.
  InputMethodRig();

  // The file name of the program a process runs ("" once it is gone).
  static std::string programOf(pid_t pid);
  // type() for a session that types text and presses keys apart (type and keys).
  template <class Session>
  static double typeThenPress(Session& session, const std::string& text, int delayMs,
                              const std::vector<std::string>& keys) {
    const double pace = text.empty() ? 0 : session.type(text, delayMs);
    if (!keys.empty()) session.keys(keys);
    return pace;
  }

 private:
  std::unique_ptr<FakeTray> tray_;
};

}  // namespace dotaru::test
