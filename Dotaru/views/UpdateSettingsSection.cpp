/*
 * Shows the updater's two automatic settings as switches, with the last check and a button below
 * them. The switches are read from the updater once, at construction, and then write the user's
 * changes to it. In the other direction the updater's signals call refresh(), which renews only
 * the date and the button, not the switches.
 */
#include "Dotaru/views/UpdateSettingsSection.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

namespace {

// A moment as the desktop shows one: local time, the locale's short date and time, no seconds.
QString shortLocalTime(const QDateTime& date) {
  const QLocale locale;
  QString time = locale.timeFormat(QLocale::ShortFormat);
  // Drops the seconds with the separator before them: "h:mm:ss AP" becomes "h:mm AP" and
  // "HH.mm.ss" becomes "HH.mm". A letter or quote before the s is not taken along, so the minutes
  // stay whole.
  time.remove(QRegularExpression("[^A-Za-z']?s+"));
  return locale.toString(date.toLocalTime(), locale.dateFormat(QLocale::ShortFormat) + ' ' + time);
}

QWidget* row(QWidget* label, QWidget* control) {
  auto* widget = new QWidget;
  auto* layout = new QHBoxLayout(widget);
  layout->setContentsMargins(14, 7, 14, 7);
  // The label takes all spare width, which keeps the controls lined up at the right edge.
  layout->addWidget(label, 1);
  layout->addWidget(control);
  return widget;
}

}  // namespace

UpdateSettingsSection::UpdateSettingsSection(Updater& updates, QWidget* parent)
    : QWidget(parent),
      updates_(updates),
      checks_(GreenSwitch::compact()),
      install_(GreenSwitch::compact()),
      lastChecked_(new QLabel),
      check_(new QPushButton(tr("Check for Updates…"))) {
  // Mirrors of the updater's settings, read once: building the section writes nothing.
  checks_->setOn(updates_.automaticallyChecksForUpdates());
  install_->setOn(updates_.automaticallyDownloadsUpdates());
  // Installing depends on checking, so this switch can be used only while checks are on.
  install_->setEnabled(checks_->isOn());

  const QString checksText = tr("Check for updates automatically");
  const QString installText = tr("Download and install updates automatically");
  checks_->setAccessibleName(checksText);
  install_->setAccessibleName(installText);
  check_->setAccessibleName(tr("Check for Updates…"));

  auto* title = new QLabel(tr("Updates"));
  title->setFont(ViewStyle::font(0.95, QFont::DemiBold));
  title->setContentsMargins(4, 0, 0, 0);
  auto* card = ViewStyle::card();
  auto* rows = new QVBoxLayout(card);
  rows->setContentsMargins(0, 4, 0, 4);
  rows->setSpacing(0);
  auto* checksLabel = new QLabel(checksText);
  auto* installLabel = new QLabel(installText);
  for (QLabel* label : {checksLabel, installLabel, lastChecked_}) label->setWordWrap(true);
  checksLabel->setBuddy(checks_);
  installLabel->setBuddy(install_);
  rows->addWidget(row(checksLabel, checks_));
  rows->addWidget(ViewStyle::divider());
  rows->addWidget(row(installLabel, install_));
  rows->addWidget(ViewStyle::divider());
  rows->addWidget(row(lastChecked_, check_));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(title);
  layout->addWidget(card);

  connect(checks_, &GreenSwitch::switched, this, [this](bool on) {
    checks_->setOn(on);
    // Turning checks off disables the install switch but does not write its setting, so the
    // earlier choice is still there when checks come back on.
    install_->setEnabled(on);
    updates_.setAutomaticallyChecksForUpdates(on);
  });
  connect(install_, &GreenSwitch::switched, this, [this](bool on) {
    install_->setOn(on);
    updates_.setAutomaticallyDownloadsUpdates(on);
  });
  // The click goes straight to the updater; the button's state and the date follow from its
  // signals.
  connect(check_, &QPushButton::clicked, &updates_, &Updater::checkForUpdates);
  connect(&updates_, &Updater::changed, this, &UpdateSettingsSection::refresh);
  connect(&updates_, &Updater::canCheckChanged, this, &UpdateSettingsSection::refresh);
  // The label starts empty, so the first text and the button's state are set here.
  refresh();
}

void UpdateSettingsSection::refresh() {
  const auto date = updates_.lastUpdateCheckDate();
  // No date means no check is recorded, and the row then reads "never".
  const QString when = date ? shortLocalTime(*date) : tr("never");
  lastChecked_->setText(tr("Last checked: %1").arg(when));
  check_->setEnabled(updates_.canCheck());
}

}  // namespace dotaru
