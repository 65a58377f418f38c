/*
 * Places and opens a pop-up of spellings next to the selected word. location asks the
 * accessibility service for the focused element and lets anchor choose a point, with the mouse
 * pointer as the fallback; present then shows the pop-up there. At most one is open, and a new one
 * or the destructor first finishes the old one with -1, which is no item's index.
 */
#include "Dotaru/views/PopupVariantMenu.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "Dotaru/views/VariantPopup.h"

namespace dotaru {

PopupVariantMenu::~PopupVariantMenu() {
  if (popup_) popup_->finish(-1);
}

// Returns the lower left corner of the selection, or of the element. For a frame at 100,200 sized
// 300 by 40, a selection at 150,210 with height 20 gives 150,230; one reported at 0,0 is off the
// element, so the result is 100,240.
Point PopupVariantMenu::anchor(const std::optional<Rect>& frame, const std::optional<Rect>& selection, Point pointer) {
  if (!frame || frame->width <= 0 || frame->height <= 0) return pointer;
  Rect rect = *frame;
  // Selection bounds count only when they lie on the element: some toolkits report nonsense.
  if (selection && selection->height > 0) {
    const double x = selection->x;
    const double y = selection->y + selection->height / 2;
    if (x >= frame->x - 4 && x <= frame->x + frame->width + 4 && y >= frame->y - 4 &&
        y <= frame->y + frame->height + 4) {
      rect = *selection;
    }
  }
  return {rect.x, rect.y + rect.height};
}

Point PopupVariantMenu::location() {
  const QPoint cursor = QCursor::pos();
  const Point pointer{static_cast<double>(cursor.x()), static_cast<double>(cursor.y())};
  const auto element = accessibility_.focusedElement();
  if (!element) return pointer;
  return anchor(element->frame(), element->selectionBounds(), pointer);
}

void PopupVariantMenu::present(const std::vector<std::string>& variants, const std::string& word, Point location,
                               Done done) {
  if (popup_) popup_->finish(-1);
  const std::vector<std::string> shown(variants.begin(),
                                       variants.begin() + std::min<std::size_t>(variants.size(), maxItems));
  popup_ = new VariantPopup(shown, word, std::move(done));
  // The size must be final here, because the placement below uses it.
  popup_->adjustSize();
  QPoint at(static_cast<int>(location.x), static_cast<int>(location.y));
  // Keep the whole menu on the screen it opens on.
  if (QScreen* screen = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at) : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The inner max keeps clamp's upper bound from falling below its lower one when the pop-up is
    // wider than the screen.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup_->width())));
    if (at.y() + popup_->height() > area.bottom()) at.setY(std::max(area.top(), at.y() - popup_->height()));
  }
  popup_->move(at);
  popup_->show();
  popup_->activateWindow();
  popup_->setFocus();
}

}  // namespace dotaru
