/*
 * Shows a title, a state text and a switch in a row of fixed size, and reports the user's
 * switching to a callback. Both a click and a call from outside go through update(bool), which
 * keeps the switch and the text in agreement; only the click goes on to onChange_.
 */
#include "Dotaru/views/MenuSwitchView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

MenuSwitchView::MenuSwitchView(const QString& title, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent), onChange_(std::move(onChange)), title_(new QLabel(title)), state_(new QLabel), switch_(new GreenSwitch) {
  setFixedSize(250, 56);
  title_->setFont(ViewStyle::font(17.0 / 13.0, QFont::Bold));
  ViewStyle::makeSecondary(state_, 12.0 / 13.0);
  // The labels' own widths are ignored, so a long translation cannot claim space from the switch
  // in the fixed 250 pixels.
  for (QLabel* label : {title_, state_}) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  switch_->setAccessibleName(title);

  auto* labels = new QVBoxLayout;
  labels->setSpacing(1);
  labels->addWidget(title_);
  labels->addWidget(state_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 4, 16, 4);
  row->addLayout(labels, 1);
  row->addWidget(switch_, 0, Qt::AlignVCenter);

  connect(switch_, &GreenSwitch::switched, this, [self = QPointer(this)](bool on) {
    if (!self) return;
    // The text changes before the callback runs, so onChange_ already finds the new state here. An
    // empty callback is allowed.
    self->update(on);
    if (self->onChange_) self->onChange_(on);
  });
  update(false);
}

void MenuSwitchView::update(bool isOn) {
  switch_->setOn(isOn);
  state_->setText(isOn ? tr("On") : tr("Off"));
}

void MenuSwitchView::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  // Without an argument this is QWidget's repaint request, not the overload that sets the switch.
  update();
}

// The menu's own rows show the current one with the highlight colour; this row shows it with a
// ring of that colour, which keeps the green switch and the texts readable.
void MenuSwitchView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!highlighted_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = palette().color(QPalette::Highlight);
  fill.setAlpha(40);
  painter.setBrush(fill);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  // In the 250 by 56 row this gives a 242 by 52 rectangle. The pen is 2 wide and centred on the
  // edge, so the inset also keeps the ring from being clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 6, 6);
}

}  // namespace dotaru
