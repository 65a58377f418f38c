/*
 * Lays out one permission with a badge and a button, and switches both between two states. The
 * constructor starts in the missing state; after that setAllowed alone changes the badge's text
 * and colour and the button's visibility.
 */
#include "Dotaru/views/PermissionRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

// The texts are moved into texts_, which is declared before open_ and so is filled when the button
// reads its label. The parameter must not be read after that.
PermissionRow::PermissionRow(const QString& title, const QString& detail, Texts texts, std::function<void()> act,
                             QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), badge_(new QLabel), open_(new QPushButton(texts_.button)) {
  auto* titleLabel = new QLabel(title);
  auto* detailLabel = new QLabel(detail);
  detailLabel->setWordWrap(true);
  ViewStyle::makeSecondary(detailLabel, 0.85);
  // Badge and button share the name's line, so the detail keeps the row's width in a narrow window.
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(titleLabel);
  titleRow->addWidget(badge_);
  titleRow->addStretch(1);
  titleRow->addWidget(open_);
  open_->setAccessibleName(texts_.buttonName);
  connect(open_, &QPushButton::clicked, this, [act = std::move(act)] {
    // An empty act leaves the button without effect.
    if (act) act();
  });

  auto* row = new QVBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(2);
  row->addLayout(titleRow);
  row->addWidget(detailLabel);
  allowed_ = true;  // so that the first setAllowed draws
  // Comes after the layouts are attached: showing the button while it had no parent would open it
  // as a window of its own.
  setAllowed(false);
  setAccessibleName(title);
}

void PermissionRow::setAllowed(bool allowed) {
  if (allowed == allowed_) return;
  allowed_ = allowed;
  open_->setVisible(!allowed);
  badge_->setText(allowed ? texts_.allowed : texts_.missing);
  ViewStyle::makeBadge(badge_, allowed ? ViewStyle::green() : ViewStyle::orange());
}

}  // namespace dotaru
