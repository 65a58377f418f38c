#pragma once

#include <QDBusContext>
#include <QObject>

#include "Dotaru/platform/SingleInstance.h"

namespace dotaru {

// What the running Dotaru offers later launches on the session bus: two requests, nothing else.
// Neither runs a command nor opens a path; a section the handler does not know is refused.
class DBusInstanceObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.dotaru.Dotaru")

 public:
  static constexpr const char* interfaceName = "org.dotaru.Dotaru";
  static constexpr const char* path = "/org/dotaru/Dotaru";

  using QObject::QObject;
  void setHandler(SingleInstance::Handler handler) { handler_ = std::move(handler); }

 public slots:
  // Shows the main window on a section (apps, dictionary, settings, help, about), or as it was
  // left when the section is empty.
  void Show(const QString& section);
  // Switches correction on or off.
  void Toggle();

 private:
  void handle(const InstanceRequest& request);

  SingleInstance::Handler handler_;
};

}  // namespace dotaru
