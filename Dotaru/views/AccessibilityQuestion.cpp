/*
 * Builds the yes-or-no box and turns its closing into a call of the caller's function. ask() makes
 * a box without a parent that frees itself on closing, and returns at once; a box made through the
 * constructor alone belongs to whoever made it.
 */
#include "Dotaru/views/AccessibilityQuestion.h"

#include <QPushButton>

namespace dotaru {

AccessibilityQuestion::AccessibilityQuestion(std::function<void(bool yes)> answered, QWidget* parent)
    : QMessageBox(parent) {
  setIcon(QMessageBox::Question);
  setWindowTitle(tr("Dotaru"));
  setText(tr("Turn on accessibility?"));
  setInformativeText(
      tr("Dotaru uses the desktop's accessibility interface to read the word you select and to place its "
         "spelling menu next to it.\n\nWithout it, Dotaru reads the selected word from the primary selection "
         "(the text you last selected), and the menu opens at the pointer. The setting belongs to the desktop "
         "and stays on after Dotaru quits. You can turn it on later in Settings."));
  turnOn_ = addButton(tr("Turn on"), QMessageBox::AcceptRole);
  notNow_ = addButton(tr("Not now"), QMessageBox::RejectRole);
  setDefaultButton(static_cast<QPushButton*>(turnOn_));
  setEscapeButton(notNow_);
  // Comparing the clicked button with turnOn_ makes Escape a no, since Qt reports it as a click on
  // the escape button. An empty function is allowed.
  connect(this, &QMessageBox::finished, this, [this, answered = std::move(answered)] {
    if (answered) answered(clickedButton() == turnOn_);
  });
}

void AccessibilityQuestion::ask(std::function<void(bool yes)> answered) {
  auto* question = new AccessibilityQuestion(std::move(answered));
  question->setAttribute(Qt::WA_DeleteOnClose);
  question->show();
  question->raise();
  question->activateWindow();
}

}  // namespace dotaru
