#include "Dotaru/views/SettingsView.h"

#include <map>

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "DotaruCore/ShortcutNames.h"
#include "Dotaru/views/AccessibilityRow.h"
#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/HelpView.h"
#include "Dotaru/views/KeyAccessRow.h"
#include "Dotaru/views/ShortcutRecorder.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

namespace {

// Puts a wrapping label and its control in one row. A control that already has an accessible name
// keeps it; otherwise the label's text is used, so screen readers have a name for it either way.
QWidget* labelled(const QString& text, QWidget* control) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(14, 7, 14, 7);
  auto* label = new QLabel(text);
  label->setBuddy(control);
  label->setWordWrap(true);
  layout->addWidget(label, 1);
  layout->addWidget(control);
  if (control->accessibleName().isEmpty()) control->setAccessibleName(text);
  return row;
}

}  // namespace

SettingsView::SettingsView(AppModel& model, const ViewServices& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      loginSwitch_(GreenSwitch::compact()),
      checkWordsSwitch_(GreenSwitch::compact()),
      checkWordsNote_(new QLabel),
      loginError_(new QLabel),
      settingsError_(new QLabel),
      settingsSetAside_(new QLabel),
      keyAccess_(new KeyAccessRow(model, services.session, services.inputSources)),
      accessibility_(new AccessibilityRow(services.accessibility)),
      settingsFileNote_(new QLabel) {
  auto* general = ViewStyle::card();
  auto* generalRows = new QVBoxLayout(general);
  generalRows->setContentsMargins(0, 4, 0, 4);
  generalRows->setSpacing(0);
  generalRows->addWidget(labelled(tr("Open Dotaru at login"), loginSwitch_));
  loginError_->setWordWrap(true);
  loginError_->setContentsMargins(14, 0, 14, 6);
  loginError_->setStyleSheet(QString("color: %1;").arg(ViewStyle::red().name()));
  generalRows->addWidget(loginError_);
  generalRows->addWidget(labelled(tr("Check words against the Turkish dictionary"), checkWordsSwitch_));
  checkWordsNote_->setWordWrap(true);
  checkWordsNote_->setContentsMargins(14, 0, 14, 6);
  generalRows->addWidget(checkWordsNote_);
  showWordCheck(model);
  const std::pair<QString, std::string> recorders[] = {
      {tr("Switch Dotaru on and off"), ShortcutNames::toggleDotaru},
      {tr("Ignore the selected word"), ShortcutNames::ignoreSelection},
      {tr("Add a spelling for the selected word"), ShortcutNames::addSpellingForSelection},
      {tr("Choose another spelling for the selected word"), ShortcutNames::spellingVariants},
  };
  std::map<std::string, QString> titles;
  for (const auto& [label, name] : recorders) titles[name] = label;
  QWidget* previous = loginSwitch_;
  for (const auto& [label, name] : recorders) {
    generalRows->addWidget(ViewStyle::divider());
    auto* recorder = new ShortcutRecorder(services_.shortcuts, name);
    recorder->setAccessibleName(label);
    recorder->setTitles(titles);
    generalRows->addWidget(labelled(label, recorder));
    setTabOrder(previous, recorder);
    previous = recorder;
  }

  auto* needsTitle = new QLabel(tr("What Dotaru needs"));
  needsTitle->setFont(ViewStyle::font(0.95, QFont::DemiBold));
  needsTitle->setContentsMargins(4, 10, 0, 0);
  auto* needs = ViewStyle::card();
  auto* needRows = new QVBoxLayout(needs);
  needRows->setContentsMargins(0, 4, 0, 4);
  needRows->setSpacing(0);
  needRows->addWidget(keyAccess_);
  needRows->addWidget(ViewStyle::divider());
  needRows->addWidget(accessibility_);

  const QString note = tr("Dotaru saves its settings in `%1`: the apps you switched on, your Dictionary, the "
                          "shortcuts, the window's place and the update settings.")
                           .arg(shownPath(QString::fromStdString(services_.settingsFile), QDir::homePath()));
  settingsFileNote_->setText(HelpView::richText(note));
  settingsFileNote_->setTextFormat(Qt::RichText);
  settingsFileNote_->setAccessibleName(QString(note).remove('`'));
  settingsFileNote_->setWordWrap(true);
  settingsFileNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  settingsFileNote_->setContentsMargins(4, 4, 4, 0);
  ViewStyle::makeSecondary(settingsFileNote_, 0.85);

  auto* form = new QWidget;
  auto* formLayout = new QVBoxLayout(form);
  formLayout->setContentsMargins(16, 16, 16, 20);
  formLayout->setSpacing(8);
  if (!services_.liveCorrectionProblem.empty()) {
    // Said plainly and first: nothing below can make correction work in this session.
    liveCorrectionProblem_ = new QLabel(QString::fromStdString(services_.liveCorrectionProblem));
    liveCorrectionProblem_->setObjectName("liveCorrectionProblem");
    liveCorrectionProblem_->setWordWrap(true);
    liveCorrectionProblem_->setStyleSheet(QString("color: %1;").arg(ViewStyle::red().name()));
    liveCorrectionProblem_->setAccessibleName(liveCorrectionProblem_->text());
    formLayout->addWidget(liveCorrectionProblem_);
  }
  settingsError_->setObjectName("settingsError");
  settingsError_->setWordWrap(true);
  settingsError_->setStyleSheet(QString("color: %1;").arg(ViewStyle::red().name()));
  formLayout->addWidget(settingsError_);
  settingsSetAside_->setObjectName("settingsSetAside");
  settingsSetAside_->setWordWrap(true);
  settingsSetAside_->setTextFormat(Qt::PlainText);
  settingsSetAside_->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path, to copy
  settingsSetAside_->setStyleSheet(QString("color: %1;").arg(ViewStyle::red().name()));
  formLayout->addWidget(settingsSetAside_);
  formLayout->addWidget(general);
  formLayout->addWidget(needsTitle);
  formLayout->addWidget(needs);
  formLayout->addWidget(settingsFileNote_);
  formLayout->addStretch(1);
  ViewStyle::fillWithScrollingPage(this, form);

  connect(loginSwitch_, &GreenSwitch::switched, this, [this](bool on) { services_.loginItem.setOpenAtLogin(on); });
  connect(checkWordsSwitch_, &GreenSwitch::switched, this, [&model](bool on) { model.settings().setCheckWords(on); });
  connect(&services_.loginItem, &LoginItem::statusChanged, this, &SettingsView::showLoginItem);
  connect(&services_.loginItem, &LoginItem::errorMessageChanged, this, &SettingsView::showLoginItem);
  timer_.setInterval(refreshInterval);
  timer_.setTimerType(Qt::CoarseTimer);
  connect(&timer_, &QTimer::timeout, this, &SettingsView::refresh);
  connect(keyAccess_, &KeyAccessRow::accessChanged, this, &SettingsView::showLiveCorrectionProblem);
  showLoginItem();
  showSettingsError();
  showLiveCorrectionProblem();
}

void SettingsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Refreshes right away, since the timer's first tick comes only after a full interval and the
  // state may have changed while the page was hidden.
  refresh();
  timer_.start();
}

void SettingsView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden page does no polling; the next showEvent starts it again.
  timer_.stop();
}

// Only the settings error is shown directly here. The login item reports back through its signals,
// and the key access row through accessChanged.
void SettingsView::refresh() {
  services_.loginItem.refresh();  // writes the status only when the entry on disk says otherwise
  keyAccess_->refresh();
  accessibility_->refresh();
  showSettingsError();
}

// The problem is why the X11 keyboard access does not run. It matters while nothing else sees
// keys, and not in a Wayland session, where the row says how to turn the input method on.
void SettingsView::showLiveCorrectionProblem() {
  if (!liveCorrectionProblem_) return;
  // In an X11 session without any key access the label shows; as soon as another way is found it
  // hides, though its text stays for later.
  liveCorrectionProblem_->setVisible(keyAccess_->access().way == KeyAccess::Way::none &&
                                     services_.session.display != SessionKind::Display::wayland);
}

void SettingsView::showSettingsError() {
  const std::string error = services_.settingsError ? services_.settingsError() : std::string();
  settingsError_->setVisible(!error.empty());
  settingsError_->setText(tr("Your settings could not be read or saved: %1").arg(QString::fromStdString(error)));
  settingsError_->setAccessibleName(settingsError_->text());

  const auto aside = services_.settingsSetAside ? services_.settingsSetAside() : std::nullopt;
  settingsSetAside_->setVisible(aside.has_value());
  if (!aside) return;
  const QString copy = shownPath(QString::fromStdString(aside->copy.string()), QDir::homePath());
  settingsSetAside_->setText(
      aside->atStart ? tr("Your settings file could not be read, so Dotaru started with the default settings. "
                          "The file was moved here: %1")
                           .arg(copy)
                     : tr("Your settings file had become unreadable, so Dotaru saved a new one. "
                          "The old file was moved here: %1")
                           .arg(copy));
  settingsSetAside_->setAccessibleName(settingsSetAside_->text());
}

void SettingsView::showWordCheck(AppModel& model) {
  const std::string unavailable = services_.wordCheckUnavailable
                                      ? services_.wordCheckUnavailable()
                                      : std::string("This build of Dotaru has no word check.");
  checkWordsSwitch_->setOn(model.settings().checkWords());
  checkWordsSwitch_->setEnabled(unavailable.empty());
  checkWordsNote_->setText(
      unavailable.empty()
          ? tr("Also checks each corrected word against the Turkish and English spelling dictionaries, so that "
               "English words, abbreviations and words the patterns miss come out right.")
          : tr("Unavailable: %1").arg(QString::fromStdString(unavailable)));
  checkWordsNote_->setAccessibleName(checkWordsNote_->text());
}

void SettingsView::showLoginItem() {
  // Any status other than enabled shows as off.
  loginSwitch_->setOn(services_.loginItem.status() == LoginItem::Status::enabled);
  const auto& error = services_.loginItem.errorMessage();
  loginError_->setVisible(error.has_value());
  // Without an error the text is cleared as well as hidden, so no old message remains in the
  // label.
  loginError_->setText(error.value_or(QString()));
}

// Shortens a path in the home directory for display only. With home /home/u, the path
// /home/u/x/settings.json becomes ~/x/settings.json, while /home/u2/settings.json stays whole
// because the slash is part of the comparison. An empty path gives the usual location, and an
// empty home or a home of / shortens nothing.
QString SettingsView::shownPath(const QString& path, const QString& home) {
  if (path.isEmpty()) return "~/.config/dotaru/settings.json";
  if (!home.isEmpty() && home != "/" && path.startsWith(home + '/')) return '~' + path.mid(home.size());
  return path;
}

}  // namespace dotaru
