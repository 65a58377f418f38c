#pragma once

#include "Dotaru/platform/AccessibleElement.h"

struct _AtspiAccessible;

namespace dotaru {

// An element of another application on the AT-SPI bus. Each read asks the application.
class AtspiElement : public AccessibleElement {
 public:
  explicit AtspiElement(_AtspiAccessible* accessible);  // takes a reference of its own
  ~AtspiElement() override;
  AtspiElement(const AtspiElement&) = delete;
  AtspiElement& operator=(const AtspiElement&) = delete;

  std::optional<std::string> selectedText() const override;
  bool isValueSettable() const override;
  std::optional<Rect> frame() const override;
  std::optional<Rect> selectionBounds() const override;
  std::optional<TextBeforeCaret> textBeforeCaret(int limit) const override;
  // The inserted text's length goes in bytes, as GTK and LibreOffice count it (Qt counts UTF-16
  // units: only ask applications that count bytes).
  bool replaceText(int start, int end, const std::string& text) override;

  // X screen pixels to the global coordinates of Qt's windows (they differ when Qt scales).
  static Rect toGlobal(Rect pixels);

 private:
  _AtspiAccessible* accessible_;
};

}  // namespace dotaru
