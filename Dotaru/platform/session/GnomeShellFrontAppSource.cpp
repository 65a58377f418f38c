/*
 * Follows the front application over D-Bus without blocking. It subscribes to Changed first and
 * then sends an asynchronous Get, so no change slips in between; a new owner of the service is
 * asked again, and a lost owner clears the front. These paths meet in take, which names the
 * window, stores the result and calls the handlers.
 */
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

}  // namespace

GnomeShellFrontAppSource::GnomeShellFrontAppSource(const InstalledApps& apps, QDBusConnection bus)
    : bus_(std::move(bus)),
      watcher_(service, bus_, QDBusServiceWatcher::WatchForOwnerChange),
      namer_(apps) {
  connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) { ownerChanged(newOwner); });
  // With the service named, the bus and QtDBus pass on only its owner's signals.
  bus_.connect(service, path, interfaceName, "Changed", this, SLOT(changed(QString, int)));
  ask();
}

void GnomeShellFrontAppSource::ask() {
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interfaceName, "Get");
  // Asking must not make the bus launch a service: while nobody owns the name the call ends in an
  // error and front_ stays as it was.
  call.setAutoStartService(false);
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, asked = heard_] {
    pending->deleteLater();
    const QDBusPendingReply<QString, int> reply = *pending;
    // If heard_ was 3 when Get was sent and a Changed made it 4 before the reply, the reply is
    // dropped, as the signal brought the newer state.
    if (asked != heard_ || reply.isError()) return;
    take(reply.argumentAt<0>(), reply.argumentAt<1>());
  });
}

void GnomeShellFrontAppSource::ownerChanged(const QString& newOwner) {
  ++heard_;
  if (newOwner.isEmpty())
    take({}, 0);
  else
    ask();
}

void GnomeShellFrontAppSource::changed(const QString& desktopId, int pid) {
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
