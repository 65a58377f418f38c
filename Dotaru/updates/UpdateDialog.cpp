/*
 * Creates the widgets for all steps once, then refills, shows or hides them as the steps change.
 * showStep() counts the steps in step_; clicked() and reject() compare that count before and after
 * running a callback. A callback that shows the next step therefore keeps the window open, and
 * after any other the window goes away.
 */
#include "Dotaru/updates/UpdateDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace dotaru {

UpdateDialog::UpdateDialog(QWidget* parent)
    : QDialog(parent),
      title_(new QLabel(this)),
      message_(new QLabel(this)),
      notesLabel_(new QLabel(tr("Release notes:"), this)),
      notes_(new QPlainTextEdit(this)),
      progress_(new QProgressBar(this)),
      buttonBox_(new QDialogButtonBox(this)) {
  setWindowTitle(tr("Software Update"));
  setMinimumWidth(420);
  QFont font = title_->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  title_->setFont(font);
  title_->setWordWrap(true);
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  notes_->setReadOnly(true);
  notes_->setMinimumHeight(140);
  notes_->setAccessibleName(tr("Release notes"));
  progress_->setAccessibleName(tr("Download progress"));
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(10);
  for (QWidget* widget : std::initializer_list<QWidget*>{title_, message_, notesLabel_, notes_, progress_, buttonBox_})
    layout->addWidget(widget);
  notesLabel_->hide();
  notes_->hide();
  progress_->hide();
}

void UpdateDialog::showStep(const QString& title, const QString& message, std::vector<Button> buttons,
                            std::function<void()> onClose) {
  ++step_;
  title_->setText(title);
  setAccessibleDescription(title);
  setMessage(message);
  setNotes({});
  progress_->hide();
  buttonBox_->clear();
  buttons_ = std::move(buttons);
  onClose_ = std::move(onClose);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    auto* button = buttonBox_->addButton(buttons_[i].text, QDialogButtonBox::ActionRole);
    button->setDefault(buttons_[i].isDefault);
    // Push buttons in a dialog are auto-default unless told otherwise, which would let Enter press
    // a button that is not marked as the default.
    button->setAutoDefault(buttons_[i].isDefault);
    if (buttons_[i].isDefault) button->setFocus();
    connect(button, &QPushButton::clicked, this, [this, i] { clicked(i); });
  }
  adjustSize();  // the previous step may have been larger
  show();
  raise();
  activateWindow();  // a check asked from the tray must come to the front
}

void UpdateDialog::setMessage(const QString& message) {
  message_->setText(message);
  message_->setVisible(!message.isEmpty());
}

void UpdateDialog::setNotes(const QString& notes) {
  notes_->setPlainText(notes);
  notes_->setVisible(!notes.isEmpty());
  notesLabel_->setVisible(!notes.isEmpty());
}

// A total of 5,242,880 bytes with a value of 1,048,576 gives a range of 0 to 5120 and a position
// of 1024. A total below 1024 gives the range 0 to 0, which Qt draws as a busy bar.
void UpdateDialog::setProgress(qint64 value, qint64 total) {
  // In kilobytes: a progress bar counts in int.
  progress_->setRange(0, static_cast<int>(total / 1024));
  progress_->setValue(static_cast<int>(value / 1024));
  progress_->show();
}

QString UpdateDialog::title() const { return title_->text(); }

QString UpdateDialog::message() const { return message_->text(); }

QStringList UpdateDialog::buttonTexts() const {
  QStringList texts;
  for (const auto& button : buttons_) texts.append(button.text);
  return texts;
}

// Compares with the translated labels on screen and presses the first match; without a match
// nothing runs.
bool UpdateDialog::press(const QString& text) {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].text == text) return clicked(i), true;
  return false;
}

void UpdateDialog::clicked(std::size_t index) {
  const int step = step_;
  // Once a button is chosen, the close action must not run as well. It is cleared before the
  // button's action, which may set a new one through showStep().
  onClose_ = nullptr;
  // The action is copied because showStep() may replace buttons_ while it runs.
  if (auto action = buttons_[index].action) action();
  if (step == step_) hide();  // the action did not lead to another step
}

void UpdateDialog::reject() {
  const int step = step_;
  // Taken out before it runs, so it fires once and an onClose_ set by a following step is kept.
  if (auto onClose = std::exchange(onClose_, nullptr)) onClose();
  if (step == step_) QDialog::reject();
}

}  // namespace dotaru
