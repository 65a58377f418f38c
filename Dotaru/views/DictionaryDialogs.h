#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace dotaru {

// The file panels and questions of the Dictionary section, behind one seam so tests can answer them.
class DictionaryDialogs {
 public:
  enum class ImportChoice { merge, replace, cancel };
  // What an alert reports, which gives its window title and icon.
  enum class Outcome { imported, importFailed, exportFailed };

  virtual ~DictionaryDialogs() = default;
  // The file to save to, or nothing when the user cancelled.
  virtual std::optional<QString> saveFileName(QWidget* parent, const QString& proposedName) = 0;
  // The file to read, or nothing when the user cancelled.
  virtual std::optional<QString> openFileName(QWidget* parent) = 0;
  // Merge or replace: question is the dialog's main text, message the details under it.
  virtual ImportChoice askImport(QWidget* parent, const QString& question, const QString& message) = 0;
  // title is the alert's main text, message the details under it (may be empty).
  virtual void alert(QWidget* parent, Outcome outcome, const QString& title, const QString& message) = 0;
};

}  // namespace dotaru
