#pragma once

#include <optional>
#include <string>

#include "Dotaru/platform/Rect.h"

namespace dotaru {

// The accessible element that has the keyboard focus.
class AccessibleElement {
 public:
  virtual ~AccessibleElement() = default;
  // The selected text, or nothing when it cannot be read.
  virtual std::optional<std::string> selectedText() const = 0;
  // Whether the element's value can be changed (an editable text).
  virtual bool isValueSettable() const = 0;
  // The element's position and size.
  virtual std::optional<Rect> frame() const = 0;
  // The bounds of the selected range.
  virtual std::optional<Rect> selectionBounds() const = 0;
};

}  // namespace dotaru
