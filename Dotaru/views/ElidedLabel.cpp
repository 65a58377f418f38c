/*
 * Keeps a label on one line by showing a cut copy of its text. fullText_ holds the real string,
 * while QLabel's own text holds what fits at the moment. New texts, resizes, and font or style
 * changes all end in elide(), which cuts again from fullText_.
 */
#include "Dotaru/views/ElidedLabel.h"

#include <QEvent>

namespace dotaru {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), fullText_(text) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFullText(text);
}

void ElidedLabel::setFullText(const QString& text) {
  fullText_ = text;
  setAccessibleName(text);
  setText(text);
  updateGeometry();
  elide();
}

// Measured from fullText_, not the shown text: otherwise a shortened label would ask only for its
// short width and not grow back.
QSize ElidedLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  return {fontMetrics().horizontalAdvance(fullText_) + margins.left() + margins.right() + 2 * margin(),
          QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
  // Room for a letter and the ellipsis; the layout gives the rest when there is some.
  return {fontMetrics().horizontalAdvance(QStringLiteral("W…")), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
}

void ElidedLabel::elide() {
  const QString shown = fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width() - 2 * margin());
  if (shown != text()) setText(shown);
  setToolTip(shown == fullText_ ? QString() : fullText_);
}

}  // namespace dotaru
