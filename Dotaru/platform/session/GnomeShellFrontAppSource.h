#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/session/WindowAppNamer.h"
#include "DotaruCore/ProcProcessIdentity.h"

namespace dotaru {

// The application in front on a GNOME Wayland session, as Dotaru's GNOME Shell extension
// publishes it on the session bus (org.dotaru.FrontWindow: the focused window's desktop entry ID
// and pid). Only the name's current owner is heard, and only once the bus says which process it
// is and that process runs GNOME Shell: any process of the session could take the name while the
// extension is off. While no shell owns it, nothing is in front. Nothing here waits on the bus.
// Needs a QCoreApplication.
class GnomeShellFrontAppSource : public QObject, public FrontAppSource {
  Q_OBJECT

 public:
  static constexpr const char* service = "org.dotaru.FrontWindow";
  static constexpr const char* path = "/org/dotaru/FrontWindow";
  static constexpr const char* interfaceName = "org.dotaru.FrontWindow";

  // GNOME Shell as the system installs it.
  static std::vector<std::filesystem::path> shellPrograms();

  explicit GnomeShellFrontAppSource(
      const InstalledApps& apps, QDBusConnection bus = QDBusConnection::sessionBus(),
      std::shared_ptr<const ProcessIdentity> identity = std::make_shared<ProcProcessIdentity>(),
      std::vector<std::filesystem::path> shells = shellPrograms());

  std::optional<RunningApp> frontmost() const override { return front_; }
  void onActivation(Handler handler) override { handlers_.push_back(std::move(handler)); }

 private slots:
  void changed(const QString& desktopId, int pid, const QDBusMessage& message);

 private:
  void askOwner();
  void ownerChanged(const QString& newOwner);
  void checkOwner();
  void ask();
  void take(const QString& desktopId, int pid);

  QDBusConnection bus_;
  std::shared_ptr<const ProcessIdentity> identity_;
  std::vector<std::filesystem::path> shells_;
  QDBusServiceWatcher watcher_;
  QString owner_;  // the unique connection name that owns the service; empty while none does
  QString shell_;  // the owner once known to be GNOME Shell; empty until then
  WindowAppNamer namer_;
  std::optional<RunningApp> front_;
  std::vector<Handler> handlers_;
  // Counts what was heard since; an answer to Get older than the latest signal is stale.
  std::uint64_t heard_ = 0;
};

}  // namespace dotaru
