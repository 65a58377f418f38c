#pragma once

#include <QCoreApplication>

#include "Dotaru/views/DictionaryDialogs.h"

class QMessageBox;

namespace dotaru {

// The desktop's file dialogs and message boxes, titled by their task ("Import Dictionary").
class StandardDictionaryDialogs : public DictionaryDialogs {
  Q_DECLARE_TR_FUNCTIONS(StandardDictionaryDialogs)

 public:
  static StandardDictionaryDialogs& shared();

  std::optional<QString> saveFileName(QWidget* parent, const QString& proposedName) override;
  std::optional<QString> openFileName(QWidget* parent) override;
  ImportChoice askImport(QWidget* parent, const QString& question, const QString& message) override;
  void alert(QWidget* parent, Outcome outcome, const QString& title, const QString& message) override;

  static QString importTitle() { return tr("Import Dictionary"); }
  static QString exportTitle() { return tr("Export Dictionary"); }
  // Keeps a message box at a width a sentence reads well in, whatever its text.
  static void setReadableWidth(QMessageBox& box);
};

}  // namespace dotaru
