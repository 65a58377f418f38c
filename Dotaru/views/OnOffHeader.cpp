/*
 * Shows the master state from Settings and lets the user change it. A click only writes to
 * Settings; the observers of the on state and of the enabled apps then call refresh, which reads
 * both back into the text and the switch. A change made elsewhere takes the same path.
 */
#include "Dotaru/views/OnOffHeader.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

OnOffHeader::OnOffHeader(Settings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), status_(new QLabel), switch_(GreenSwitch::compact()) {
  auto* icon = new QLabel;
  icon->setPixmap(ViewStyle::appIcon().pixmap(44, 44));
  icon->setFixedSize(44, 44);

  auto* title = new QLabel(tr("Dotaru"));
  title->setFont(ViewStyle::font(1.35, QFont::DemiBold));
  ViewStyle::makeSecondary(status_);
  // The status text's width is ignored, so a long line cannot widen the window.
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(title);
  texts->addWidget(status_);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 12, 20, 12);
  row->setSpacing(12);
  row->addWidget(icon);
  row->addLayout(texts, 1);
  row->addWidget(switch_, 0, Qt::AlignVCenter);

  switch_->setAccessibleName(tr("Dotaru"));
  connect(switch_, &GreenSwitch::switched, this, [this](bool on) { settings_.setIsOn(on); });
  // The callback checks that the header still exists when it is called, since it may outlive it.
  const auto later = [self = QPointer(this)] {
    if (self) self->refresh();
  };
  subscriptions_.push_back(settings_.isOnObservers.observe(later));
  subscriptions_.push_back(settings_.enabledAppsObservers.observe(later));
  refresh();
}

QString OnOffHeader::statusLine(const Settings& settings) {
  // Off comes first: with three apps enabled but the switch off, the line still says that nothing
  // is corrected. The count matters only while on, and zero has its own text.
  if (!settings.isOn()) return tr("Off. Nothing is corrected.");
  const auto count = static_cast<int>(settings.enabledApps()->size());
  if (count == 0) return tr("On. No apps enabled yet.");
  return tr("On in %n apps.", nullptr, count);
}

void OnOffHeader::refresh() {
  status_->setText(statusLine(settings_));
  switch_->setOn(settings_.isOn());
}

}  // namespace dotaru
