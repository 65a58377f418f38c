/*
 * Asks the user about dictionary export and import in modal Qt dialogs. Each method builds its
 * dialog, runs it until it closes and turns the answer into a plain value: no path for a cancelled
 * file dialog, cancel for a dismissed question. Nothing is kept between calls, so one shared
 * instance, made on first use, is enough.
 */
#include "Dotaru/views/StandardDictionaryDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace dotaru {

StandardDictionaryDialogs& StandardDictionaryDialogs::shared() {
  static StandardDictionaryDialogs dialogs;
  return dialogs;
}

void StandardDictionaryDialogs::setReadableWidth(QMessageBox& box) {
  // A message box sizes itself to its shortest text; a spacer across the grid holds it at about
  // fifty characters, so the title stays whole and the message wraps into few lines.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int width = box.fontMetrics().averageCharWidth() * 50;
  // The spacer gets a new last row across all columns and has no height, so it only widens the
  // box: at 7 pixels a character, to at least 350 pixels.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

std::optional<QString> StandardDictionaryDialogs::saveFileName(QWidget* parent, const QString& proposedName) {
  // A proposed name "words" starts the dialog at words.json in the home folder.
  QFileDialog dialog(parent, exportTitle(), QDir::home().filePath(proposedName + ".json"), tr("JSON files (*.json)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an ending gets one: "animals" becomes "animals.json".
  dialog.setDefaultSuffix("json");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> StandardDictionaryDialogs::openFileName(QWidget* parent) {
  const QString path = QFileDialog::getOpenFileName(parent, importTitle(), QDir::homePath(), tr("JSON files (*.json)"));
  if (path.isEmpty()) return std::nullopt;
  return path;
}

DictionaryDialogs::ImportChoice StandardDictionaryDialogs::askImport(QWidget* parent, const QString& question,
                                                                     const QString& message) {
  QMessageBox box(QMessageBox::Question, importTitle(), question, QMessageBox::NoButton, parent);
  box.setInformativeText(message);
  QPushButton* merge = box.addButton(tr("Merge"), QMessageBox::AcceptRole);
  QPushButton* replace = box.addButton(tr("Replace"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
  // Enter picks the choice that does not replace the dictionary; Escape or closing the window
  // counts as Cancel.
  box.setDefaultButton(merge);
  box.setEscapeButton(cancel);
  // Comes after the informative text, because setting that can lay the box out afresh and lose the
  // spacer.
  setReadableWidth(box);
  box.exec();
  if (box.clickedButton() == merge) return ImportChoice::merge;
  if (box.clickedButton() == replace) return ImportChoice::replace;
  return ImportChoice::cancel;
}

void StandardDictionaryDialogs::alert(QWidget* parent, Outcome outcome, const QString& title,
                                      const QString& message) {
  // Only a finished import is good news here; any other outcome shows the warning icon.
  const bool failed = outcome != Outcome::imported;
  QMessageBox box(failed ? QMessageBox::Warning : QMessageBox::Information,
                  outcome == Outcome::exportFailed ? exportTitle() : importTitle(), title, QMessageBox::NoButton,
                  parent);
  if (!message.isEmpty()) box.setInformativeText(message);
  QPushButton* ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  setReadableWidth(box);
  box.exec();
}

}  // namespace dotaru
