#include "Dotaru/views/StandardDictionaryDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace dotaru {

StandardDictionaryDialogs& StandardDictionaryDialogs::shared() {
  static StandardDictionaryDialogs dialogs;
  return dialogs;
}

std::optional<QString> StandardDictionaryDialogs::saveFileName(QWidget* parent, const QString& proposedName) {
  QFileDialog dialog(parent, tr("Export…"), QDir::home().filePath(proposedName + ".json"), tr("JSON files (*.json)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("json");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> StandardDictionaryDialogs::openFileName(QWidget* parent) {
  const QString path = QFileDialog::getOpenFileName(parent, tr("Import…"), QDir::homePath(), tr("JSON files (*.json)"));
  if (path.isEmpty()) return std::nullopt;
  return path;
}

DictionaryDialogs::ImportChoice StandardDictionaryDialogs::askImport(QWidget* parent, const QString& title,
                                                                     const QString& message) {
  QMessageBox box(QMessageBox::Question, title, title, QMessageBox::NoButton, parent);
  box.setInformativeText(message);
  QPushButton* merge = box.addButton(tr("Merge"), QMessageBox::AcceptRole);
  QPushButton* replace = box.addButton(tr("Replace"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(merge);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == merge) return ImportChoice::merge;
  if (box.clickedButton() == replace) return ImportChoice::replace;
  return ImportChoice::cancel;
}

void StandardDictionaryDialogs::alert(QWidget* parent, const QString& title, const QString& message) {
  QMessageBox box(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, parent);
  if (!message.isEmpty()) box.setInformativeText(message);
  QPushButton* ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace dotaru
