/*
 * Keeps a badge, a button and an error text in step with what the Accessibility object reports.
 * The constructor, refresh() and turnOn() all go through showState(), the one place that changes
 * on_ and the badge. The error text is shown by turnOn() after a try that left the state off, and
 * hidden again once the state reads on.
 */
#include "Dotaru/views/AccessibilityRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Dotaru/views/HelpView.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

AccessibilityRow::AccessibilityRow(Accessibility& accessibility, QWidget* parent)
    : QWidget(parent),
      accessibility_(accessibility),
      badge_(new QLabel),
      turnOn_(new QPushButton(tr("Turn on"))),
      problem_(new QLabel) {
  const QString title = tr("Accessibility");
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(new QLabel(title));
  titleRow->addWidget(badge_);
  titleRow->addStretch(1);
  // On the title's line, so the texts below keep the row's width in a narrow window.
  titleRow->addWidget(turnOn_);
  turnOn_->setAccessibleName(tr("Turn on accessibility"));
  connect(turnOn_, &QPushButton::clicked, this, &AccessibilityRow::turnOn);

  auto* detail = new QLabel(tr("Lets Dotaru read the word you select and place the spelling menu next to it. "
                               "Without it, the word is read from the primary selection and the menu opens at the "
                               "pointer. The setting belongs to the desktop and stays on after Dotaru quits."));
  detail->setWordWrap(true);
  ViewStyle::makeSecondary(detail, 0.85);
  const QString problem = tr("Accessibility did not turn on: the session's accessibility service (at-spi2-core) "
                             "does not answer. Install `at-spi2-core` if it is missing, log out and in again, then "
                             "click \"Turn on\".");
  problem_->setText(HelpView::richText(problem));
  problem_->setTextFormat(Qt::RichText);
  problem_->setAccessibleName(QString(problem).remove('`'));
  problem_->setWordWrap(true);
  problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  problem_->setFont(ViewStyle::font(0.85));
  problem_->setStyleSheet(QString("color: %1;").arg(ViewStyle::red().name()));
  problem_->hide();

  auto* row = new QVBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(2);
  row->addLayout(titleRow);
  row->addWidget(detail);
  row->addWidget(problem_);
  setAccessibleName(title);
  // drawn_ is still false here, so the first state is drawn even when it is off, the value on_
  // starts with.
  showState(accessibility_.isTrusted());
}

void AccessibilityRow::refresh() { showState(accessibility_.isTrusted()); }

void AccessibilityRow::showState(bool on) {
  // A state of off leaves the text alone, so a refresh() after a failed try does not wipe the
  // advice while the user follows it.
  if (on) problem_->hide();
  if (drawn_ && on == on_) return;
  drawn_ = true;
  on_ = on;
  turnOn_->setVisible(!on);
  badge_->setText(on ? tr("On") : tr("Off"));
  ViewStyle::makeBadge(badge_, on ? ViewStyle::green() : ViewStyle::orange());
}

void AccessibilityRow::turnOn() {
  accessibility_.requestTrust();
  // Must come before the next line, as it updates on_. If the request takes effect only later, the
  // text shows until a refresh() reads on.
  refresh();
  problem_->setVisible(!on_);
}

}  // namespace dotaru
