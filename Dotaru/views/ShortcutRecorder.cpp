/*
 * Turns key presses into global shortcuts: a click on the button starts recording, the event
 * filter waits for a usable press, combination() converts it, and record() hands it to
 * GlobalShortcuts or words a refusal. The shortcut itself is kept by GlobalShortcuts; the widget
 * holds the recording state and the last refusal, and refresh() redraws from both, so a change to
 * either must be followed by it. Outside recording the same filter, installed on the whole
 * application, lets a press ask again for a shortcut that was unavailable.
 */
#include "Dotaru/views/ShortcutRecorder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QVBoxLayout>

#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

namespace {

// X keysym names of the keys a shortcut may use beyond letters, digits and F-keys.
std::optional<std::string> keysymName(int key) {
  // Qt numbers letters, digits and F-keys in sequence, so the offset gives the name: Key_C is
  // Key_A + 2 and becomes "c", Key_F5 becomes "F5". Letters stay lower case with Shift held, as
  // Shift has its own flag.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::string(1, static_cast<char>('a' + (key - Qt::Key_A)));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return std::string(1, static_cast<char>('0' + (key - Qt::Key_0)));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return "F" + std::to_string(key - Qt::Key_F1 + 1);
  switch (key) {
    case Qt::Key_Space: return "space";
    case Qt::Key_Comma: return "comma";
    case Qt::Key_Period: return "period";
    case Qt::Key_Slash: return "slash";
    case Qt::Key_Semicolon: return "semicolon";
    case Qt::Key_Apostrophe: return "apostrophe";
    case Qt::Key_BracketLeft: return "bracketleft";
    case Qt::Key_BracketRight: return "bracketright";
    case Qt::Key_Minus: return "minus";
    case Qt::Key_Equal: return "equal";
    case Qt::Key_QuoteLeft: return "grave";
    case Qt::Key_Backslash: return "backslash";
    case Qt::Key_Home: return "Home";
    case Qt::Key_End: return "End";
    case Qt::Key_PageUp: return "Prior";
    case Qt::Key_PageDown: return "Next";
    case Qt::Key_Insert: return "Insert";
    // Keys without a name here, a lone modifier among them, give nothing and cannot be recorded.
    default: return std::nullopt;
  }
}

}  // namespace

ShortcutRecorder::ShortcutRecorder(GlobalShortcuts& shortcuts, std::string name, QWidget* parent)
    : QWidget(parent),
      shortcuts_(shortcuts),
      name_(std::move(name)),
      button_(new QPushButton),
      clear_(new QToolButton),
      reset_(new QToolButton),
      message_(new QLabel) {
  button_->setMinimumWidth(150);
  button_->installEventFilter(this);
  const QColor symbolColor = ViewStyle::secondaryText(this);
  clear_->setIcon(ViewStyle::symbol("remove", symbolColor));
  clear_->setToolTip(tr("Clear shortcut"));
  clear_->setAccessibleName(tr("Clear shortcut"));
  reset_->setIcon(ViewStyle::symbol("undo", symbolColor));
  reset_->setToolTip(tr("Reset to default"));
  reset_->setAccessibleName(tr("Reset to default"));
  for (QToolButton* button : {clear_, reset_}) button->setAutoRaise(true);
  message_->setWordWrap(true);
  message_->setMinimumWidth(220);
  message_->setStyleSheet(QString("color: %1;").arg(ViewStyle::orange().name()));
  message_->hide();

  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  row->addWidget(button_);
  row->addWidget(clear_);
  row->addWidget(reset_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addLayout(row);
  layout->addWidget(message_);
  setFocusProxy(button_);

  // A second click while recording cancels it and leaves the shortcut as it was.
  connect(button_, &QPushButton::clicked, this, [this] { recording_ ? stopRecording() : startRecording(); });
  connect(clear_, &QToolButton::clicked, this, [this] { record(std::nullopt); });
  connect(reset_, &QToolButton::clicked, this, &ShortcutRecorder::resetToDefault);
  // A press of a refused combination reaches this window only once no other program holds it.
  qApp->installEventFilter(this);
  refresh();
}

// Ctrl+Shift+K becomes the key "k" with control and shift set; K alone gives nothing, while F5
// alone passes.
std::optional<KeyCombination> ShortcutRecorder::combination(int qtKey, Qt::KeyboardModifiers modifiers) {
  const auto key = keysymName(qtKey);
  if (!key) return std::nullopt;
  KeyCombination combination{*key, modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier),
                             modifiers.testFlag(Qt::MetaModifier), modifiers.testFlag(Qt::ShiftModifier)};
  // A plain key would fire while the user types; function keys may stand alone.
  const bool functionKey = qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24;
  // Shift is not enough on its own: Shift+K is how a capital letter is typed.
  if (!functionKey && !combination.control && !combination.alt && !combination.super) return std::nullopt;
  return combination;
}

void ShortcutRecorder::startRecording() {
  recording_ = true;
  refusal_.clear();
  button_->setFocus();
  // Holding the keyboard keeps the current global shortcuts from firing while recording.
  button_->grabKeyboard();
  refresh();
}

// Each way out of recording comes through here, because the keyboard grab must be released or keys
// would keep going to this button. It leaves refusal_ alone, so a refusal made by the press that
// ended the recording is still shown.
void ShortcutRecorder::stopRecording() {
  recording_ = false;
  button_->releaseKeyboard();
  refresh();
}

void ShortcutRecorder::record(const std::optional<KeyCombination>& combination) {
  refusal_.clear();
  // Without a combination the shortcut is being cleared, which cannot collide with another one.
  const auto holder = combination ? shortcuts_.nameUsing(*combination, name_) : std::nullopt;
  if (holder) {
    // One press doing two things is never what the user wants.
    const auto title = titles_.find(*holder);
    // Nothing is stored on a refusal, so the old combination stays. The holder's internal name
    // stands in when setTitles() gave no title for it.
    refusal_ = tr("%1 is already the shortcut for “%2”. Record another one.")
                   .arg(QString::fromStdString(shortcuts_.displayText(*combination)),
                        title != titles_.end() ? title->second : QString::fromStdString(*holder));
  } else {
    shortcuts_.setCombination(name_, combination);
  }
  refresh();
}

// The default may have been given to another shortcut in the meantime. Then record() finds the
// same holder and words the refusal, and the current combination is kept.
void ShortcutRecorder::resetToDefault() {
  const auto fallback = shortcuts_.defaultCombination(name_);
  if (fallback && shortcuts_.nameUsing(*fallback, name_)) return record(fallback);  // refused, and said why
  refusal_.clear();
  shortcuts_.resetCombination(name_);
  refresh();
}

// Installed on both the application and the button, so one event for the button can pass twice.
// Returning true in the application's turn ends it there, and stopRecording() clears recording_,
// so the second pass does not stop again.
bool ShortcutRecorder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !recording_) retryIfPressed(*static_cast<QKeyEvent*>(event));
  // Recording cannot outlast the button's focus, or the grab would take keys meant for another
  // widget.
  if (watched == button_ && recording_ && event->type() == QEvent::FocusOut) stopRecording();
  if (watched != button_ || !recording_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Only a bare Escape cancels. Ctrl+Escape goes on to combination(), which has no name for
  // Escape, and is swallowed without effect.
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
    stopRecording();
  } else if ((key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) && key->modifiers() == Qt::NoModifier) {
    record(std::nullopt);
    stopRecording();
  } else if (const auto recorded = combination(key->key(), key->modifiers())) {
    // A press that makes no shortcut skips this branch and recording goes on: Ctrl going down is
    // ignored, then K with Ctrl held records Ctrl+K. A refused combination ends the recording too,
    // so another try needs a new click.
    record(recorded);
    stopRecording();
  }
  return true;  // every key goes to the recording while it lasts
}

// Runs for key presses anywhere in the application, so a hidden recorder or a shortcut that is not
// unavailable returns before the press is converted. The press itself is not consumed and still
// reaches its widget.
void ShortcutRecorder::retryIfPressed(const QKeyEvent& key) {
  if (!isVisible() || !shortcuts_.isUnavailable(name_)) return;
  if (combination(key.key(), key.modifiers()) != shortcuts_.combination(name_)) return;
  shortcuts_.retryGrab(name_);
  refresh();
}

void ShortcutRecorder::refresh() {
  const auto current = shortcuts_.combination(name_);
  if (recording_) {
    button_->setText(tr("Type a shortcut…"));
  } else {
    button_->setText(current ? QString::fromStdString(shortcuts_.displayText(*current)) : tr("not set"));
  }
  clear_->setEnabled(current.has_value());
  // A cleared shortcut differs from an existing default, so it can be reset as well.
  reset_->setEnabled(current != shortcuts_.defaultCombination(name_));
  const bool unavailable = current && shortcuts_.isUnavailable(name_);
  const QString held = tr("Another program uses this shortcut. Record another one, or close that program and "
                          "press the shortcut here.");
  button_->setToolTip(unavailable ? held : QString());
  button_->setStyleSheet(unavailable ? QString("color: %1;").arg(ViewStyle::orange().name()) : QString());
  // A refusal goes before the notice about another program, as it answers what the user just did.
  // With neither, the label is hidden and takes no room.
  message_->setText(!refusal_.isEmpty() ? refusal_ : unavailable ? held : QString());
  message_->setAccessibleName(message_->text());
  message_->setVisible(!message_->text().isEmpty());
}

}  // namespace dotaru
