#include "Dotaru/views/TrayAvailability.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>

namespace dotaru {

TrayAvailability::TrayAvailability(QObject* parent) : QObject(parent) {
  // Asking once also starts Qt's tracker of the tray selection on X11.
  available_ = QSystemTrayIcon::isSystemTrayAvailable();
  // The X11 platform's own signal, declared only there: connected by name where it exists.
  // QPlatformNativeInterface derives from QObject alone; its header is not shipped.
  auto* native = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
  if (native && native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)") >= 0)
    connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(trayWindowChanged(QScreen*)));
}

void TrayAvailability::setAvailable(bool available) {
  if (available == available_) return;
  available_ = available;
  emit availabilityChanged(available);
}

void TrayAvailability::trayWindowChanged(QScreen*) { setAvailable(QSystemTrayIcon::isSystemTrayAvailable()); }

}  // namespace dotaru
