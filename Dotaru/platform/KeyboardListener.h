#pragma once

#include <functional>
#include <vector>

#include "Dotaru/platform/KeyEvent.h"

namespace dotaru {

// A system-wide listener for key-downs and mouse-downs, delivered on the main thread.
class KeyboardListener {
 public:
  enum class Disposition { pass, drop };
  using Handler = std::function<Disposition(const KeyEvent&)>;

  virtual ~KeyboardListener() = default;

  // Whether the listener sees keys before the application does and can hold them back.
  // One that cannot (the X RECORD listener) sees each key after it was delivered.
  virtual bool canDropEvents() const = 0;
  // Installs the listener; false when the desktop refuses (missing permission, no X server).
  virtual bool install(Handler handler) = 0;
  // Called from the handler: the events already recorded behind the one being handled, which the
  // handler then owns (they are not handed to it again). One that sees keys after the application
  // may have several at once: the user's next keys can overtake the handling of a key.
  virtual std::vector<KeyEvent> takeRecorded() { return {}; }
};

}  // namespace dotaru
