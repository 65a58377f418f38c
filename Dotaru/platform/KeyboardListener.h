#pragma once

#include <functional>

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
};

}  // namespace dotaru
