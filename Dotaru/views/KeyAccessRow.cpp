#include "Dotaru/views/KeyAccessRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Dotaru/views/HelpView.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

KeyAccessRow::KeyAccessRow(AppModel& model, SessionKind session, InputSources* sources, QWidget* parent)
    : QWidget(parent),
      model_(model),
      session_(session),
      sources_(sources),
      badge_(new QLabel),
      addSource_(new QPushButton(tr("Add Turkish (Dotaru)"))),
      enableExtension_(new QPushButton(tr("Enable the extension"))) {
  const QString title = tr("How Dotaru sees keys");
  auto* titleLabel = new QLabel(title);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(titleLabel);
  titleRow->addWidget(badge_);
  titleRow->addStretch(1);
  // The buttons get a line of their own under the texts: beside a long title and badge they
  // would widen the page past a narrow window.
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 4, 0, 0);
  buttons->addWidget(addSource_);
  buttons->addWidget(enableExtension_);
  buttons->addStretch(1);
  addSource_->setAccessibleName(tr("Add the input source Turkish (Dotaru)"));
  enableExtension_->setAccessibleName(tr("Enable Dotaru's GNOME Shell extension"));
  connect(addSource_, &QPushButton::clicked, this, &KeyAccessRow::addSource);
  connect(enableExtension_, &QPushButton::clicked, this, &KeyAccessRow::enableExtension);

  auto* row = new QVBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(2);
  row->addLayout(titleRow);
  // The calls to line() decide the order on screen and in lines(), because each one appends to
  // lines_ and the loop below adds the labels in that order.
  detail_ = line();
  step_ = line();
  fcitx5_ = line();
  extension_ = line();
  front_ = line(ViewStyle::orange());
  error_ = line(ViewStyle::red());
  for (QLabel* label : lines_) row->addWidget(label);
  row->addLayout(buttons);
  setAccessibleName(title);

  connect(&model_, &AppModel::inputMethodRunningChanged, this, &KeyAccessRow::refresh);
  connect(&model_, &AppModel::tapRunningChanged, this, &KeyAccessRow::refresh);
  // Calls showAccess() directly, since refresh() would show nothing if the first value happened to
  // equal the initial access_. It comes after the layout is built: setVisible(true) on a label
  // that has no parent yet would open it as a window of its own.
  showAccess(KeyAccess::of(session_, model_.inputMethodRunning(), model_.tapRunning(), sources_));
}

void KeyAccessRow::refresh() {
  const KeyAccess access = KeyAccess::of(session_, model_.inputMethodRunning(), model_.tapRunning(), sources_);
  // An unchanged value stops here, so the labels are not set again and accessChanged() is not
  // emitted.
  if (access == access_) return;
  showAccess(access);
}

QStringList KeyAccessRow::lines() const {
  QStringList shown;
  // isHidden() tells whether the label itself was hidden, so the result is right even while the
  // window is not shown; isVisible() would be false for every label then.
  for (const QLabel* label : lines_)
    if (!label->isHidden()) shown << label->accessibleName();
  return shown;
}

void KeyAccessRow::showAccess(const KeyAccess& access) {
  access_ = access;
  using Way = KeyAccess::Way;
  using Step = KeyAccess::Step;
  badge_->setText(access.way == Way::inputMethod   ? tr("Input method")
                  : access.way == Way::x11Keyboard ? tr("X11 keyboard access")
                                                   : tr("None"));
  ViewStyle::makeBadge(badge_, access.way == Way::none ? ViewStyle::orange() : ViewStyle::green());
  setLine(detail_,
          access.way == Way::inputMethod
              ? tr("Dotaru corrects through the input source \"Turkish (Dotaru)\", words finished by Return too.")
          : access.way == Way::x11Keyboard
              ? tr("Dotaru sees keys through the X server. It cannot correct a word finished by Return: the app may "
                   "have acted on it already. The input method can.")
              : tr("Dotaru cannot see keys in this session, so it does not correct as you type."));
  switch (access.step) {
    case Step::none: setLine(step_, {}); break;
    case Step::addSource:
      setLine(step_, tr("To use the input method, add \"Turkish (Dotaru)\" to your input sources. Switch between "
                        "input sources with Super+Space."));
      break;
    case Step::switchSource:
      setLine(step_, tr("To use the input method, switch to the input source \"Turkish (Dotaru)\" with Super+Space."));
      break;
    case Step::imConfig:
      setLine(step_, tr("To use the input method, run `im-config -n ibus`, log out and in again, then choose the "
                        "input source \"Turkish (Dotaru)\"."));
      break;
    case Step::plasma:
      setLine(step_, tr("To use the input method, choose Fcitx 5 in Plasma's settings under Input Devices > Virtual "
                        "Keyboard (Input & Output > Keyboard > Virtual Keyboard in Plasma 6), then put \"Turkish (Dotaru)\" first in Fcitx5's input methods (`fcitx5-configtool`)."));
      break;
    case Step::sway:
      setLine(step_, tr("To use the input method, start Fcitx5 from your sway config (`exec fcitx5 -d`), set "
                        "`GTK_IM_MODULE=fcitx`, `QT_IM_MODULE=fcitx` and `XMODIFIERS=@im=fcitx`, then put \"Turkish "
                        "(Dotaru)\" first in Fcitx5's input methods (`fcitx5-configtool`)."));
      break;
  }
  setLine(fcitx5_, fcitx5Line(access));
  addSource_->setVisible(access.step == Step::addSource);
  setLine(extension_, access.offerExtension
                          ? tr("Dotaru's GNOME Shell extension tells it which app is in front. If it does not start "
                               "once enabled, log out and in again.")
                          : QString());
  enableExtension_->setVisible(access.offerExtension);
  setLine(front_, access.frontUnknown
                      ? tr("Dotaru cannot tell which app is in front in this session, so it corrects in none of them.")
                      : QString());
  emit accessChanged();
}

QString KeyAccessRow::fcitx5Line(const KeyAccess& access) {
  if (!access.fcitx5) return {};
  const QString gaps = tr("With Fcitx5, GTK 4 apps are known not to work well, nor Qt 6 apps when you type fast and "
                          "press Return. See Help.");
  // Only with imConfig is the setup hint added: the plasma and sway steps already name Fcitx5, and
  // with step none the input method is in use.
  if (access.step != KeyAccess::Step::imConfig) return gaps;
  return tr("Or, with Fcitx5, put \"Turkish (Dotaru)\" first in its input methods (`fcitx5-configtool`).") + ' ' + gaps;
}

void KeyAccessRow::addSource() {
  // A null sources_ gives the same message as a refused change. error_ is shared by both buttons
  // and is not touched by showAccess(), so a message stays until a later click clears or replaces
  // it.
  const bool added = sources_ && KeyAccess::addSource(*sources_);
  setLine(error_, added ? QString() : tr("Your input sources could not be changed."));
  // Reads the sources again: while the input method is not running, a newly listed source turns
  // the step from addSource to switchSource, which hides the button.
  refresh();
}

// The click is the user's consent: nothing else turns the extension on.
void KeyAccessRow::enableExtension() {
  const bool enabled = sources_ && KeyAccess::enableExtension(*sources_);
  setLine(error_, enabled ? QString() : tr("The extension could not be enabled."));
  // Once the lists show the extension as enabled, offerExtension is false and the button goes away
  // with its line.
  refresh();
}

QLabel* KeyAccessRow::line(QColor color) {
  auto* label = new QLabel;
  label->setWordWrap(true);
  label->setTextFormat(Qt::RichText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // An invalid colour stands for an ordinary line in the secondary style; the warning and error
  // lines pass a valid one.
  if (color.isValid()) {
    label->setFont(ViewStyle::font(0.85));
    label->setStyleSheet(QString("color: %1;").arg(color.name()));
  } else {
    ViewStyle::makeSecondary(label, 0.85);
  }
  label->hide();
  lines_ << label;
  return label;
}

// Backticks in text become code styling in the label and are dropped from the accessible name,
// which lines() returns. Visibility follows from the text, so callers pass an empty string to hide
// a line.
void KeyAccessRow::setLine(QLabel* label, const QString& text) {
  label->setText(HelpView::richText(text));
  label->setAccessibleName(QString(text).remove('`'));
  label->setVisible(!text.isEmpty());
}

}  // namespace dotaru
