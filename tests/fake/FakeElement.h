#pragma once

#include <optional>
#include <string>

#include "Dotaru/platform/AccessibleElement.h"
#include "tests/fake/FakeApp.h"

namespace dotaru::fake {

// The focused element as accessibility shows it. Over an application's field, it reads and edits
// that field as the application lets it (its selection, its text before the caret); alone, it is
// an editable element without text, at the bounds a test gives it.
class FakeElement : public AccessibleElement {
 public:
  FakeElement() = default;
  explicit FakeElement(FakeApp& app);

  std::optional<std::string> selectedText() const override;
  bool isValueSettable() const override;
  std::optional<Rect> frame() const override { return frameRect; }
  std::optional<Rect> selectionBounds() const override { return selection; }
  std::optional<TextBeforeCaret> textBeforeCaret(int limit) const override;
  bool replaceText(int start, int end, const std::string& text) override;

  std::optional<Rect> frameRect;
  std::optional<Rect> selection;

 private:
  std::size_t byteOffset(int scalars) const;

  FakeApp* app_ = nullptr;
};

}  // namespace dotaru::fake
