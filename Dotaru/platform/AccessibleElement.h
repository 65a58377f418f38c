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

  // Up to `limit` characters before the caret, and the offset of the first of them (offsets count
  // Unicode code points). Nothing when the element has no text or caret.
  struct TextBeforeCaret {
    std::string text;
    int start = 0;
  };
  virtual std::optional<TextBeforeCaret> textBeforeCaret(int limit) const {
    (void)limit;
    return std::nullopt;
  }
  // Replaces the characters [start, end) with `text`; the caret stays with the character it was
  // before. False when the element cannot be edited so.
  virtual bool replaceText(int start, int end, const std::string& text) {
    (void)start, (void)end, (void)text;
    return false;
  }
};

}  // namespace dotaru
