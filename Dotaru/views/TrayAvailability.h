#pragma once

#include <QObject>

class QScreen;

namespace dotaru {

// Whether the desktop has a tray, for the whole run: a tray host may start after Dotaru (a
// login race) or go away and come back (a panel restart). On X11 Qt's own tray tracker watches
// the _NET_SYSTEM_TRAY_S<n> selection's owner and reports each change; that is what this
// follows, without polling. Elsewhere the answer at start holds.
class TrayAvailability : public QObject {
  Q_OBJECT

 public:
  explicit TrayAvailability(QObject* parent = nullptr);

  bool isAvailable() const { return available_; }
  // Tells availabilityChanged when the answer changes (the watcher, and tests).
  void setAvailable(bool available);

 signals:
  void availabilityChanged(bool available);

 private slots:
  void trayWindowChanged(QScreen* screen);

 private:
  bool available_ = false;
};

}  // namespace dotaru
