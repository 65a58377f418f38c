#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Dotaru/platform/KeyboardListener.h"
#include "Dotaru/platform/x11/XkbPtr.h"

class QSocketNotifier;
struct _XDisplay;

namespace dotaru {

class HeldKeys;
class OwnKeyEchoes;
class X11Connection;

// Every key press and mouse press on the X server, through a RECORD context over all clients,
// read on Qt's event loop. RECORD only listens: each key has already reached its application.
class X11KeyboardListener : public KeyboardListener {
 public:
  X11KeyboardListener(X11Connection& connection, OwnKeyEchoes& echoes, HeldKeys& held);
  ~X11KeyboardListener() override;

  bool canDropEvents() const override { return false; }
  bool install(Handler handler) override;
  std::vector<KeyEvent> takeRecorded() override;
  // When the events being handled came off the socket (for measuring our own latency).
  std::chrono::steady_clock::time_point receivedAt() const { return receivedAt_; }

  // One event as the X server reported it (the wire event of RECORD), turned into what the
  // handler receives; nothing for releases, modifier keys and the wheel.
  struct Raw {
    int type;  // KeyPress, KeyRelease, ButtonPress, FocusIn or FocusOut
    std::uint8_t detail;
    std::uint16_t state;  // the mode of a FocusIn or FocusOut
    unsigned long window = 0;  // of a FocusIn or FocusOut
  };
  std::optional<KeyEvent> translate(const Raw& raw);

 private:
  friend struct X11RecordInterceptor;
  void readRecords();
  std::optional<KeyEvent> next();  // of the records read, translated
  void keymapChanged();
  void focusChanged(const Raw& raw);
  void loadModifierMasks();
  std::string produce(xkb_state* state, std::uint8_t keycode, std::uint32_t keysym);
  static std::string produceWithoutCompose(xkb_state* state, std::uint8_t keycode);
  static KeyEvent lostKey(xkb_state* state, std::uint8_t keycode, std::string characters);
  std::int32_t focusedPid();

  X11Connection& connection_;
  OwnKeyEchoes& echoes_;
  HeldKeys& held_;
  Handler handler_;
  _XDisplay* data_ = nullptr;  // RECORD needs a connection of its own for the data
  std::unique_ptr<QSocketNotifier> notifier_;
  unsigned long context_ = 0;
  std::deque<Raw> batch_;
  std::deque<KeyEvent> ready_;  // translated, not yet handed out
  std::chrono::steady_clock::time_point receivedAt_;

  XkbPtr<xkb_compose_state> compose_;
  unsigned int commandMask_ = 0, optionMask_ = 0;
  unsigned long activeWindow_ = 0;  // the atom
  unsigned long focus_ = 0;         // as the last FocusIn told; 0 when it must be asked for
  bool grabbed_ = false;            // a client holds a keyboard grab, as the focus modes told
  std::unordered_map<unsigned long, std::int32_t> pids_;  // focus window -> process
};

}  // namespace dotaru
