#pragma once

#include <QDialog>
#include <QString>

namespace dotaru {

// The sheet that credits the pattern source and the signature library, with their licences.
class AcknowledgementsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AcknowledgementsDialog(QWidget* parent = nullptr);

  // Read from the resources once per process; a one-line notice when a text is missing.
  static const QString& patternsLicense();
  static const QString& signaturesLicense();

  // The text of a resource, or fallback when it is missing or not UTF-8.
  static QString readLicense(const QString& path, const QString& fallback);
};

}  // namespace dotaru
