#include "Dotaru/platform/session/KWinFrontAppSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace dotaru {
namespace {

constexpr const char* scriptingPath = "/Scripting";
constexpr const char* scriptingInterface = "org.kde.kwin.Scripting";
constexpr int unloadTimeoutMs = 2000;
// KWin takes its name on the bus before its scripting interface is there: asked too early, it
// knows no such object yet. Asked again for some seconds.
constexpr int loadRetryMs = 250;
constexpr int loadAttempts = 120;

bool startingUp(const QDBusError& error) {
  return error.type() == QDBusError::UnknownObject || error.type() == QDBusError::UnknownInterface ||
         error.type() == QDBusError::UnknownMethod;
}

QDBusMessage busCall(const char* method, const QString& argument) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", method);
  call << argument;
  return call;
}

// KWin names a desktop file "org.kde.kate", at times with its folder or ".desktop" as well.
std::string entryId(const QString& desktopFileName) {
  std::string id = desktopFileName.section('/', -1).toStdString();
  if (id.ends_with(".desktop")) id.resize(id.size() - 8);
  return id;
}

}  // namespace

// The desktop's own process is the program the system installed under KWin's name: only root
// writes the system's bin folders, while a process of the session can put a program of any name
// under the home folder or /tmp.
std::vector<std::filesystem::path> KWinFrontAppSource::kwinPrograms() {
  std::vector<std::filesystem::path> programs;
  for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"})
    for (const char* name : {"kwin_wayland", "kwin_x11"}) programs.push_back(std::filesystem::path(folder) / name);
  return programs;
}

KWinFrontAppSource::KWinFrontAppSource(const InstalledApps& apps, QString scriptPath, QDBusConnection bus,
                                       std::shared_ptr<const ProcessIdentity> identity,
                                       std::vector<std::filesystem::path> kwins)
    : bus_(std::move(bus)),
      scriptPath_(std::move(scriptPath)),
      identity_(std::move(identity)),
      kwins_(std::move(kwins)),
      watcher_(kwinService, bus_, QDBusServiceWatcher::WatchForOwnerChange),
      namer_(apps) {
  // The object before the name, and both before KWin is asked anything: the script's first call
  // (the window already active) finds them.
  bus_.registerObject(path, this, QDBusConnection::ExportScriptableSlots);
  QDBusMessage request = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "RequestName");
  request << QString(service) << 0u;
  bus_.asyncCall(request);

  connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) { kwinChanged(owner); });
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(busCall("GetNameOwner", kwinService)), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, seen = kwinSeen_] {
    pending->deleteLater();
    const QDBusPendingReply<QString> reply = *pending;
    // The watcher may have told already, and newer.
    if (!reply.isError() && seen == kwinSeen_) kwinChanged(reply.value());
  });
}

KWinFrontAppSource::~KWinFrontAppSource() {
  if (!bus_.isConnected()) return;
  // Left loaded, the script would call a Dotaru that is gone; at the end waiting is fine.
  if (loaded_ && !kwin_.isEmpty()) {
    QDBusMessage unload = scripting("unloadScript");
    unload << QString(pluginName);
    bus_.call(unload, QDBus::Block, unloadTimeoutMs);
  }
  bus_.unregisterObject(path);
  bus_.interface()->unregisterService(service);
}

void KWinFrontAppSource::kwinChanged(const QString& owner) {
  if (owner == owner_) return;
  owner_ = owner;
  kwin_.clear();
  ++kwinSeen_;
  loaded_ = false;
  // Whatever the last KWin said is no longer known.
  take({}, {}, {}, 0);
  if (!owner_.isEmpty()) checkOwner();
}

// The bus knows the process of each connection; /proc tells the program it runs.
void KWinFrontAppSource::checkOwner() {
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(busCall("GetConnectionUnixProcessID", owner_)), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, seen = kwinSeen_] {
    pending->deleteLater();
    if (seen != kwinSeen_) return;
    const QDBusPendingReply<uint> reply = *pending;
    if (reply.isError() || !identity_->runsAnyOf(reply.value(), kwins_)) {
      qWarning("%s is owned by a program that is not KWin: not heard", kwinService);
      return;
    }
    kwin_ = owner_;
    if (!scriptPath_.isEmpty()) loadScript(0);
  });
}

// To KWin itself: the name may have another owner by the time the call arrives.
QDBusMessage KWinFrontAppSource::scripting(const char* method) const {
  QDBusMessage call = QDBusMessage::createMethodCall(kwin_, scriptingPath, scriptingInterface, method);
  call.setAutoStartService(false);
  return call;
}

void KWinFrontAppSource::loadScript(int attempt) {
  // A Dotaru that did not end cleanly may have left its script: KWin loads a name only once. KWin
  // answers one caller's calls in order, so the load comes after the unload.
  QDBusMessage unload = scripting("unloadScript");
  unload << QString(pluginName);
  bus_.send(unload);
  QDBusMessage load = scripting("loadScript");
  load << scriptPath_ << QString(pluginName);
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(load), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, attempt, kwin = kwinSeen_] {
    pending->deleteLater();
    const QDBusPendingReply<int> reply = *pending;
    if (kwin != kwinSeen_) return;
    if (!reply.isError() && reply.value() >= 0) {
      loaded_ = true;
      run(reply.value(), false);
    } else if (startingUp(reply.error()) && attempt < loadAttempts) {
      QTimer::singleShot(loadRetryMs, this, [this, attempt, kwin] {
        if (kwin == kwinSeen_) loadScript(attempt + 1);
      });
    }
  });
}

// A loaded script runs once told so, at "/ID" in KWin 5, "/Scripting/ScriptID" in later ones.
void KWinFrontAppSource::run(int scriptId, bool later) {
  const QString object = later ? QString("/Scripting/Script%1").arg(scriptId) : QString("/%1").arg(scriptId);
  QDBusMessage call = QDBusMessage::createMethodCall(kwin_, object, "org.kde.kwin.Script", "run");
  call.setAutoStartService(false);
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, scriptId, later, kwin = kwinSeen_] {
    pending->deleteLater();
    if (pending->isError() && !later && kwin == kwinSeen_) run(scriptId, true);
  });
}

void KWinFrontAppSource::Activated(const QString& desktopFileName, const QString& resourceName,
                                   const QString& resourceClass, int pid) {
  // Any program of the session can call; only KWin knows which window is active.
  if (kwin_.isEmpty() || message().service() != kwin_) {
    sendErrorReply(QDBusError::AccessDenied, "only KWin tells which window is active");
    return;
  }
  take(desktopFileName, resourceName, resourceClass, pid);
}

void KWinFrontAppSource::take(const QString& desktopFileName, const QString& resourceName,
                              const QString& resourceClass, int pid) {
  std::optional<RunningApp> front;
  if (!desktopFileName.isEmpty() || !resourceClass.isEmpty() || pid > 0) {
    const std::string id = entryId(desktopFileName);
    const std::string klass = resourceClass.toStdString();
    const WindowIdentity window{id, resourceName.toStdString(), klass, WindowAppNamer::executableOf(pid)};
    front = namer_.name(window, pid, id.empty() ? klass : id);
  }
  if (front == front_) return;
  front_ = std::move(front);
  for (auto& handler : handlers_) handler(front_);
}

}  // namespace dotaru
