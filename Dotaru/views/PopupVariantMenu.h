#pragma once

#include <QPointer>

#include "Dotaru/app/VariantMenu.h"
#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/views/VariantPopup.h"

namespace dotaru {

// The other spellings of a selected word in a numbered pop-up at the selection: digits 1 to 9
// pick, the changed letters are bold, Escape or a click elsewhere dismisses.
class PopupVariantMenu : public VariantMenu {
 public:
  static constexpr int maxItems = 9;

  explicit PopupVariantMenu(Accessibility& accessibility) : accessibility_(accessibility) {}
  ~PopupVariantMenu() override;

  Point location() override;

  // The location rule, for a focused element's frame and selection bounds, else the pointer.
  static Point anchor(const std::optional<Rect>& frame, const std::optional<Rect>& selection, Point pointer);

  // The menu open now, if any.
  VariantPopup* popup() const { return popup_; }

 protected:
  void present(const std::vector<std::string>& variants, const std::string& word, Point location, Done done) override;

 private:
  Accessibility& accessibility_;
  QPointer<VariantPopup> popup_;
};

}  // namespace dotaru
