#pragma once

#include <cstdint>
#include <functional>

#include "Dotaru/platform/Accessibility.h"

struct _AtspiAccessible;
struct _AtspiEventListener;
struct _AtspiEvent;

namespace dotaru {

// The AT-SPI accessibility bus. The focused element is followed through focus events; when none
// was seen yet, the application in front is searched for its focused element.
class AtspiAccessibility : public Accessibility {
 public:
  using FrontPid = std::function<std::int32_t()>;

  explicit AtspiAccessibility(FrontPid frontPid);
  ~AtspiAccessibility() override;

  bool isTrusted() const override;
  void requestTrust() override;
  std::shared_ptr<AccessibleElement> focusedElement() override;

 private:
  static void focusChanged(_AtspiEvent* event, void* self);
  void setFocused(_AtspiAccessible* accessible);
  _AtspiAccessible* searchFocused(std::int32_t pid) const;

  FrontPid frontPid_;
  _AtspiEventListener* listener_ = nullptr;
  _AtspiAccessible* focused_ = nullptr;
  bool ready_ = false;  // libatspi started: the session has an accessibility bus
};

}  // namespace dotaru
