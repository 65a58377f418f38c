/*
 * Draws one AppRow and sends a flip of its switch out as switched(), without changing any setting
 * itself. setRow() does both the first fill and later updates, and skips the work when the row is
 * unchanged.
 */
#include "Dotaru/views/AppRowView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "Dotaru/views/AppIcons.h"
#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

namespace {

QPixmap faded(const QIcon& icon, qreal opacity) {
  const QPixmap source = icon.pixmap(24, 24);
  QPixmap result(source.size());
  // Keeps the icon's size on dense screens: at a ratio of 2, 48 by 48 pixels still show as 24 by
  // 24.
  result.setDevicePixelRatio(source.devicePixelRatio());
  result.fill(Qt::transparent);
  QPainter painter(&result);
  painter.setOpacity(opacity);
  painter.drawPixmap(0, 0, source);
  return result;
}

}  // namespace

AppRowView::AppRowView(const AppRow& row, QWidget* parent)
    : QWidget(parent), icon_(new QLabel), name_(new QLabel), missing_(new QLabel(tr("Not installed"))),
      switch_(GreenSwitch::compact()) {
  icon_->setFixedSize(24, 24);
  // The name's own width is ignored, so a long one cannot widen the row.
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  ViewStyle::makeSecondary(missing_, 0.85);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(name_);
  texts->addWidget(missing_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 5, 12, 5);
  layout->setSpacing(10);
  layout->addWidget(icon_);
  layout->addLayout(texts, 1);
  layout->addWidget(switch_);

  connect(switch_, &GreenSwitch::switched, this, [this](bool on) { emit switched(row_, on); });
  setRow(row);
}

void AppRowView::setRow(const AppRow& row) {
  // drawn_ lets the first call through even when the row equals a default-made one.
  if (row == row_ && drawn_) return;
  const bool iconChanged = !drawn_ || row.path != row_.path;
  drawn_ = true;
  row_ = row;
  // The icon depends on the path alone, so flipping the switch does not load it again.
  if (iconChanged) {
    icon_->setPixmap(row.path ? faded(AppIcons::forDesktopEntry(QString::fromStdString(*row.path)), 1.0)
                              : faded(AppIcons::generic(), 0.5));
  }
  name_->setText(QString::fromStdString(row.name));
  name_->setStyleSheet(row.isInstalled() ? QString() : QString("color: %1;").arg(ViewStyle::secondaryText(this).name()));
  missing_->setVisible(!row.isInstalled());
  switch_->setOn(row.isEnabled);
  switch_->setAccessibleName(tr("Correct in %1").arg(name_->text()));
}

}  // namespace dotaru
