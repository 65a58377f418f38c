#pragma once

#include <cstdint>
#include <vector>

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/session/WindowAppNamer.h"

namespace dotaru {

// The application in front on a GNOME Wayland session, as Dotaru's GNOME Shell extension
// publishes it on the session bus (org.dotaru.FrontWindow: the focused window's desktop entry ID
// and pid). Only the name's current owner is heard; while nobody owns it (the extension is off),
// nothing is in front. Nothing here waits on the bus. Needs a QCoreApplication.
class GnomeShellFrontAppSource : public QObject, public FrontAppSource {
  Q_OBJECT

 public:
  static constexpr const char* service = "org.dotaru.FrontWindow";
  static constexpr const char* path = "/org/dotaru/FrontWindow";
  static constexpr const char* interfaceName = "org.dotaru.FrontWindow";

  explicit GnomeShellFrontAppSource(const InstalledApps& apps, QDBusConnection bus = QDBusConnection::sessionBus());

  std::optional<RunningApp> frontmost() const override { return front_; }
  void onActivation(Handler handler) override { handlers_.push_back(std::move(handler)); }

 private slots:
  void changed(const QString& desktopId, int pid);

 private:
  void ask();
  void ownerChanged(const QString& newOwner);
  void take(const QString& desktopId, int pid);

  QDBusConnection bus_;
  QDBusServiceWatcher watcher_;
  WindowAppNamer namer_;
  std::optional<RunningApp> front_;
  std::vector<Handler> handlers_;
  // Counts what was heard since; an answer to Get older than the latest signal is stale.
  std::uint64_t heard_ = 0;
};

}  // namespace dotaru
