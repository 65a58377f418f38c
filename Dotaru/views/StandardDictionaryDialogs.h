#pragma once

#include <QCoreApplication>

#include "Dotaru/views/DictionaryDialogs.h"

namespace dotaru {

// The desktop's file dialogs and message boxes.
class StandardDictionaryDialogs : public DictionaryDialogs {
  Q_DECLARE_TR_FUNCTIONS(StandardDictionaryDialogs)

 public:
  static StandardDictionaryDialogs& shared();

  std::optional<QString> saveFileName(QWidget* parent, const QString& proposedName) override;
  std::optional<QString> openFileName(QWidget* parent) override;
  ImportChoice askImport(QWidget* parent, const QString& title, const QString& message) override;
  void alert(QWidget* parent, const QString& title, const QString& message) override;
};

}  // namespace dotaru
