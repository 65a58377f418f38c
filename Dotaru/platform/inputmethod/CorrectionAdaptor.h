#pragma once

#include <QDBusAbstractAdaptor>

namespace dotaru {

// Whether correction acts in the application in front, as the interface
// org.dotaru.Dotaru.Correction of the object it is attached to.
class CorrectionAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.dotaru.Dotaru.Correction")

 public:
  static constexpr const char* interfaceName = "org.dotaru.Dotaru.Correction";

  // Its parent is the exported object, which must be registered with its adaptors.
  explicit CorrectionAdaptor(QObject* exported) : QDBusAbstractAdaptor(exported) {}

  // Signals only a change.
  void set(bool correcting);

 public slots:
  bool IsCorrecting() const { return correcting_; }

 signals:
  void CorrectingChanged(bool correcting);

 private:
  bool correcting_ = false;
};

}  // namespace dotaru
