#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/session/WindowAppNamer.h"
#include "DotaruCore/ProcProcessIdentity.h"

namespace dotaru {

// The application in front on a KDE Plasma Wayland session. Dotaru loads its KWin script into
// KWin (org.kde.KWin's scripting interface) and unloads it when it ends; the script calls
// Activated here with every window KWin activates. The owner of org.kde.KWin is taken for KWin
// only once the bus says which process it is and that process runs KWin: any process of the
// session could take the name while KWin is not there. Only KWin's calls are heard, and only KWin
// is given the script; while KWin is not on the bus, nothing is in front. The script is loaded
// again whenever KWin comes to the bus. Nothing here waits on the bus but the unloading at the
// end. Needs a QCoreApplication.
class KWinFrontAppSource : public QObject, public FrontAppSource, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.dotaru.KWinFrontWindow")

 public:
  // Where the script calls; the name is Dotaru's own while the source lives.
  static constexpr const char* service = "org.dotaru.KWinFrontWindow";
  static constexpr const char* path = "/org/dotaru/KWinFrontWindow";
  static constexpr const char* interfaceName = "org.dotaru.KWinFrontWindow";
  static constexpr const char* kwinService = "org.kde.KWin";
  // The name the script is loaded under in KWin: one Dotaru script per session.
  static constexpr const char* pluginName = "dotaru-front-window";

  // KWin as the system installs it, for Wayland and for X11.
  static std::vector<std::filesystem::path> kwinPrograms();

  KWinFrontAppSource(const InstalledApps& apps, QString scriptPath,
                     QDBusConnection bus = QDBusConnection::sessionBus(),
                     std::shared_ptr<const ProcessIdentity> identity = std::make_shared<ProcProcessIdentity>(),
                     std::vector<std::filesystem::path> kwins = kwinPrograms());
  ~KWinFrontAppSource() override;

  std::optional<RunningApp> frontmost() const override { return front_; }
  void onActivation(Handler handler) override { handlers_.push_back(std::move(handler)); }

 public slots:
  // The window KWin activated: its desktop file name, resource name and class, and process.
  // All empty and 0 when no window is active.
  Q_SCRIPTABLE void Activated(const QString& desktopFileName, const QString& resourceName,
                              const QString& resourceClass, int pid);

 private:
  void kwinChanged(const QString& owner);
  void checkOwner();
  QDBusMessage scripting(const char* method) const;
  void loadScript(int attempt);
  void run(int scriptId, bool later);
  void take(const QString& desktopFileName, const QString& resourceName, const QString& resourceClass, int pid);

  QDBusConnection bus_;
  QString scriptPath_;
  std::shared_ptr<const ProcessIdentity> identity_;
  std::vector<std::filesystem::path> kwins_;
  QDBusServiceWatcher watcher_;
  WindowAppNamer namer_;
  QString owner_;  // the unique name that owns org.kde.KWin; empty while nobody does
  QString kwin_;   // the owner once known to be KWin; empty until then
  std::uint64_t kwinSeen_ = 0;  // counts KWin's comings and goings: answers to an earlier one are stale
  bool loaded_ = false;
  std::optional<RunningApp> front_;
  std::vector<Handler> handlers_;
};

}  // namespace dotaru
