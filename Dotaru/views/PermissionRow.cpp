#include "Dotaru/views/PermissionRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

PermissionRow::PermissionRow(const QString& title, const QString& detail, std::function<void()> open, QWidget* parent)
    : QWidget(parent), badge_(new QLabel), open_(new QPushButton(tr("Open System Settings"))) {
  auto* titleLabel = new QLabel(title);
  auto* detailLabel = new QLabel(detail);
  detailLabel->setWordWrap(true);
  ViewStyle::makeSecondary(detailLabel, 0.85);
  badge_->setFont(ViewStyle::font(0.85, QFont::DemiBold));
  badge_->setAlignment(Qt::AlignCenter);
  // Badge and button share the name's line, so the detail keeps the row's width in a narrow window.
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(titleLabel);
  titleRow->addWidget(badge_);
  titleRow->addStretch(1);
  titleRow->addWidget(open_);
  open_->setAccessibleName(tr("Open System Settings for %1").arg(title));
  connect(open_, &QPushButton::clicked, this, [open = std::move(open)] {
    if (open) open();
  });

  auto* row = new QVBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(2);
  row->addLayout(titleRow);
  row->addWidget(detailLabel);
  allowed_ = true;  // so that the first setAllowed draws
  setAllowed(false);
  setAccessibleName(title);
}

void PermissionRow::setAllowed(bool allowed) {
  if (allowed == allowed_) return;
  allowed_ = allowed;
  open_->setVisible(!allowed);
  badge_->setText(allowed ? tr("Working") : tr("Needs permission"));
  const QColor color = allowed ? ViewStyle::green() : ViewStyle::orange();
  badge_->setStyleSheet(QString("QLabel { color: %1; background: rgba(%2,%3,%4,46); border-radius: 9px; padding: 3px 10px; }")
                            .arg(color.name())
                            .arg(color.red())
                            .arg(color.green())
                            .arg(color.blue()));
  badge_->setAccessibleName(badge_->text());
}

}  // namespace dotaru
