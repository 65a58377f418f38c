#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace dotaru {

// The file panels and questions of the Dictionary section, behind one seam so tests can answer them.
class DictionaryDialogs {
 public:
  enum class ImportChoice { merge, replace, cancel };

  virtual ~DictionaryDialogs() = default;
  // The file to save to, or nothing when the user cancelled.
  virtual std::optional<QString> saveFileName(QWidget* parent, const QString& proposedName) = 0;
  // The file to read, or nothing when the user cancelled.
  virtual std::optional<QString> openFileName(QWidget* parent) = 0;
  virtual ImportChoice askImport(QWidget* parent, const QString& title, const QString& message) = 0;
  virtual void alert(QWidget* parent, const QString& title, const QString& message) = 0;
};

}  // namespace dotaru
