#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string_view>

#include <QTimer>

#include "Dotaru/platform/KeyInjector.h"
#include "Dotaru/platform/x11/HeldKeys.h"
#include "Dotaru/platform/x11/OwnKeyEchoes.h"
#include "Dotaru/platform/x11/X11KeysymTable.h"

namespace dotaru {

class X11Connection;

// Synthetic keys through XTEST, one flush per post. Characters the keymap lacks go through spare
// keycodes: the Turkish letters are bound at start and after every keymap change, others on first
// use; on-demand bindings are released after a quiet second, all of them at exit. A key the user
// still holds (the word's finishing key) is typed through a second keycode, bound with the
// Turkish letters for space and the punctuation that finishes words, so corrections change no
// keymap. Backspace always goes out on the layout's own key (browsers ignore it elsewhere), the
// user's own press of it ended first. Another batch that must type a key the user still holds, on
// the only keycode that types it, waits until the user lets go (the server drops a second press of
// a key that is down), and later batches wait behind it. Modifiers the user holds are lifted first
// (this works for keys pressed
// through XTEST, like xdotool's; a physical keyboard's modifiers stay down).
class X11KeyInjector : public KeyInjector {
 public:
  explicit X11KeyInjector(X11Connection& connection);
  ~X11KeyInjector() override;

  void post(const std::vector<KeyStroke>& strokes) override;
  // What the listener needs to recognise the injected keys when they come back.
  OwnKeyEchoes& echoes() { return echoes_; }
  HeldKeys& heldKeys() { return held_; }

  static constexpr std::chrono::milliseconds kQuietMoment{1000};
  // A key held longer repeats: then the batch binds a spare keycode instead.
  static constexpr std::chrono::milliseconds kLongestWait{500};
  static constexpr std::chrono::milliseconds kHeldCheck{3};

 private:
  void keymapChanged();
  void sendWaiting();
  void send(const std::vector<KeyStroke>& strokes);
  bool needsHeldKey(const std::vector<KeyStroke>& strokes) const;
  bool heldOnly(std::uint32_t keysym) const;
  void bindAheadOfTime();
  std::vector<std::uint8_t> heldModifiers() const;
  std::optional<X11KeysymTable::Key> keyFor(std::uint32_t keysym);
  void typeText(std::string_view text);
  void typeKeysym(std::uint32_t keysym, std::string characters);
  void typeOnOwnKey(std::uint32_t keysym);
  void tap(std::uint8_t keycode, std::string characters = {});
  void press(std::uint8_t keycode, bool down, std::string characters = {},
             OwnKeyEchoes::Kind kind = OwnKeyEchoes::Kind::other);

  X11Connection& connection_;
  X11KeysymTable table_;
  OwnKeyEchoes echoes_;
  HeldKeys held_;
  QTimer quiet_;
  std::deque<std::vector<KeyStroke>> waiting_;
  std::chrono::steady_clock::time_point waitingSince_;
  QTimer heldCheck_;
};

}  // namespace dotaru
