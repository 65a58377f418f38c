#include "Dotaru/platform/session/GnomeShellFrontAppSource.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace dotaru {
namespace {

// The ID the shell gives, "org.gnome.TextEditor.desktop", names the entry "org.gnome.TextEditor".
std::string entryId(const QString& desktopId) {
  std::string id = desktopId.toStdString();
  if (id.ends_with(".desktop")) id.resize(id.size() - 8);
  return id;
}

QDBusMessage busCall(const char* method, const QString& argument) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", method);
  call << argument;
  return call;
}

}  // namespace

// The desktop's own process is the program the system installed under the shell's name: only
// root writes the system's bin folders, while a process of the session can put a program of any
// name under the home folder or /tmp.
std::vector<std::filesystem::path> GnomeShellFrontAppSource::shellPrograms() {
  return {"/usr/bin/gnome-shell", "/bin/gnome-shell", "/usr/local/bin/gnome-shell"};
}

GnomeShellFrontAppSource::GnomeShellFrontAppSource(const InstalledApps& apps, QDBusConnection bus,
                                                   std::shared_ptr<const ProcessIdentity> identity,
                                                   std::vector<std::filesystem::path> shells)
    : bus_(std::move(bus)),
      identity_(std::move(identity)),
      shells_(std::move(shells)),
      watcher_(service, bus_, QDBusServiceWatcher::WatchForOwnerChange),
      namer_(apps) {
  connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) { ownerChanged(newOwner); });
  // With the service named, the bus and QtDBus pass on only its owner's signals; changed() takes
  // them once that owner is known to be the shell.
  bus_.connect(service, path, interfaceName, "Changed", this, SLOT(changed(QString, int, QDBusMessage)));
  askOwner();
}

void GnomeShellFrontAppSource::askOwner() {
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(busCall("GetNameOwner", service)), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, asked = heard_] {
    pending->deleteLater();
    const QDBusPendingReply<QString> reply = *pending;
    // An error is the name without owner; the watcher may have told of a later owner meanwhile.
    if (!reply.isError() && asked == heard_) ownerChanged(reply.value());
  });
}

// The bus knows the process of each connection; /proc tells the program it runs.
void GnomeShellFrontAppSource::checkOwner() {
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(busCall("GetConnectionUnixProcessID", owner_)), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, asked = heard_] {
    pending->deleteLater();
    if (asked != heard_) return;
    const QDBusPendingReply<uint> reply = *pending;
    if (reply.isError() || !identity_->runsAnyOf(reply.value(), shells_)) {
      qWarning("%s is owned by a program that is not GNOME Shell: not heard", service);
      return;
    }
    shell_ = owner_;
    ask();
  });
}

// Asked of the shell itself: the name may have another owner by the time it answers.
void GnomeShellFrontAppSource::ask() {
  QDBusMessage call = QDBusMessage::createMethodCall(shell_, path, interfaceName, "Get");
  call.setAutoStartService(false);
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, asked = heard_] {
    pending->deleteLater();
    const QDBusPendingReply<QString, int> reply = *pending;
    if (asked != heard_ || reply.isError()) return;
    take(reply.argumentAt<0>(), reply.argumentAt<1>());
  });
}

void GnomeShellFrontAppSource::ownerChanged(const QString& newOwner) {
  if (newOwner == owner_) return;
  ++heard_;
  owner_ = newOwner;
  shell_.clear();
  // Nothing the last owner said holds, and nothing from this one counts until it is the shell.
  take({}, 0);
  if (!newOwner.isEmpty()) checkOwner();
}

void GnomeShellFrontAppSource::changed(const QString& desktopId, int pid, const QDBusMessage& message) {
  if (shell_.isEmpty() || message.service() != shell_) return;
  ++heard_;
  take(desktopId, pid);
}

void GnomeShellFrontAppSource::take(const QString& desktopId, int pid) {
  std::optional<RunningApp> front;
  // A pid alone still counts as a window; an empty ID with pid 0 leaves front empty.
  if (!desktopId.isEmpty() || pid > 0) {
    const std::string id = entryId(desktopId);
    // A window no entry claims: perhaps its program tells.
    const WindowIdentity window{id, {}, {}, id.empty() ? WindowAppNamer::executableOf(pid) : std::string()};
    front = namer_.name(window, pid, id);
  }
  // The same application reported twice does not reach the handlers.
  if (front == front_) return;
  front_ = std::move(front);
  for (auto& handler : handlers_) handler(front_);
}

}  // namespace dotaru
