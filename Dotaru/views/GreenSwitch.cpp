/*
 * Draws a sliding on/off switch whose state belongs to its owner. A click only emits switched()
 * with the opposite state; the owner answers with setOn(), which changes the checked state and
 * moves the knob. knob_, from 0 to 1, drives both the position and the colour in paintEvent().
 */
#include "Dotaru/views/GreenSwitch.h"

#include <QPainter>
#include <QPainterPath>

#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

GreenSwitch::GreenSwitch(QWidget* parent, QSize trackSize) : QAbstractButton(parent), track_(trackSize) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  slide_.setDuration(150);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    knob_ = value.toReal();
    update();
  });
  updateAccessibleText();
}

void GreenSwitch::setOn(bool on) {
  if (on == isChecked()) return;
  setChecked(on);
  updateAccessibleText();
  slide_.stop();
  // A visible switch slides from wherever knob_ is now, so a reversal halfway does not jump; a
  // hidden one takes the final position at once.
  if (isVisible()) {
    slide_.setStartValue(knob_);
    slide_.setEndValue(on ? 1.0 : 0.0);
    slide_.start();
  } else {
    knob_ = on ? 1.0 : 0.0;
    update();
  }
}

// QAbstractButton calls this on a click; leaving out setChecked() keeps the switch still until
// setOn().
void GreenSwitch::nextCheckState() { emit switched(!isChecked()); }

void GreenSwitch::updateAccessibleText() { setAccessibleDescription(isChecked() ? tr("On") : tr("Off")); }

// The 4 extra points leave 2 on each side for the focus ring, drawn 1 outside the track with a pen
// 2 wide.
QSize GreenSwitch::sizeHint() const { return track_ + QSize(4, 4); }

void GreenSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(QPointF((width() - track_.width()) / 2.0, (height() - track_.height()) / 2.0), QSizeF(track_));

  QColor off = palette().color(QPalette::WindowText);
  off.setAlphaF(0.18);
  QColor fill = ViewStyle::green();
  // Mixes from off to green: at knob_ 0.5 the alpha is 0.18 + 0.82 * 0.5 = 0.59.
  fill.setRedF(off.redF() + (fill.redF() - off.redF()) * knob_);
  fill.setGreenF(off.greenF() + (fill.greenF() - off.greenF()) * knob_);
  fill.setBlueF(off.blueF() + (fill.blueF() - off.blueF()) * knob_);
  fill.setAlphaF(off.alphaF() + (1.0 - off.alphaF()) * knob_);
  if (!isEnabled()) fill.setAlphaF(fill.alphaF() * 0.45);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

  // The knob: a white capsule, 2 points inside the track, wider than tall.
  const qreal knobHeight = track.height() - 4;
  const qreal knobWidth = track.width() * 38.0 / 62.0;
  // In a 62 wide track the knob is 38 wide and travels 62 - 4 - 38 = 20, from 2 to 22.
  const qreal x = track.left() + 2 + (track.width() - 4 - knobWidth) * knob_;
  const QRectF knob(x, track.top() + 2, knobWidth, knobHeight);
  painter.setBrush(QColor(0, 0, 0, 40));
  painter.drawRoundedRect(knob.translated(0, 0.6), knobHeight / 2, knobHeight / 2);
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(knob, knobHeight / 2, knobHeight / 2);

  if (hasFocus()) {
    QColor ring = palette().color(QPalette::Highlight);
    ring.setAlphaF(0.7);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 2));
    painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), track.height() / 2 + 1, track.height() / 2 + 1);
  }
}

}  // namespace dotaru
