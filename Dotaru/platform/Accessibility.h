#pragma once

#include <memory>

#include "Dotaru/platform/AccessibleElement.h"

namespace dotaru {

// The desktop's accessibility interface.
class Accessibility {
 public:
  virtual ~Accessibility() = default;
  // Whether the program may read other applications' elements (accessibility is on).
  virtual bool isTrusted() const = 0;
  // Asks for that permission (switches accessibility on for the session where possible).
  virtual void requestTrust() = 0;
  // The element with the keyboard focus, or nothing.
  virtual std::shared_ptr<AccessibleElement> focusedElement() = 0;
};

}  // namespace dotaru
