#include "Dotaru/platform/inputmethod/DBusInputMethodLink.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace dotaru {

namespace {

// Qt deletes an adaptor only with its object: a later link takes over the one already there.
CorrectionAdaptor* correctionOf(QObject& exported) {
  auto* adaptor = exported.findChild<CorrectionAdaptor*>(QString(), Qt::FindDirectChildrenOnly);
  return adaptor ? adaptor : new CorrectionAdaptor(&exported);
}

}  // namespace

DBusInputMethodLink::DBusInputMethodLink(QDBusConnection bus, QObject& exported)
    : bus_(std::move(bus)),
      correction_(correctionOf(exported)) {}

DBusInputMethodLink::~DBusInputMethodLink() {
  if (started_) {
    bus_.disconnect(serviceName, path, interfaceName, "FocusChanged", this, SLOT(focusChanged(bool)));
    bus_.disconnect(serviceName, path, interfaceName, "CorrectionUndone", this, SLOT(correctionUndone(QString)));
    bus_.disconnect(serviceName, path, interfaceName, "ShortcutPressed", this, SLOT(shortcutPressed(QString)));
  }
}

void DBusInputMethodLink::start(Handlers handlers) {
  if (started_) return;
  started_ = true;
  handlers_ = std::move(handlers);
  // Subscribed through the well-known name: the bus and Qt pass on only what its owner sends.
  bus_.connect(serviceName, path, interfaceName, "FocusChanged", this, SLOT(focusChanged(bool)));
  bus_.connect(serviceName, path, interfaceName, "CorrectionUndone", this, SLOT(correctionUndone(QString)));
  bus_.connect(serviceName, path, interfaceName, "ShortcutPressed", this, SLOT(shortcutPressed(QString)));
  watcher_.setConnection(bus_);
  watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
  watcher_.addWatchedService(serviceName);
  connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) { ownerChanged(owner); });
  askOwner();  // after the watcher: an engine that comes or goes meanwhile is heard in order
}

void DBusInputMethodLink::publishCorrecting(bool correcting) {
  if (correction_) correction_->set(correcting);
}

// To the engine that owns the name now; its refusal (no field in focus) leaves nothing to do.
void DBusInputMethodLink::commit(const std::string& text) {
  if (owner_.isEmpty()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(owner_, path, interfaceName, "Commit");
  call << QString::fromStdString(text);
  bus_.asyncCall(call);
}

void DBusInputMethodLink::askOwner() {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", "GetNameOwner");
  call << QString(serviceName);
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answer) {
    answer->deleteLater();
    const QDBusPendingReply<QString> reply = *answer;
    // An error is the name without owner: the engine is not running (yet).
    if (!reply.isError()) ownerChanged(reply.value());
  });
}

void DBusInputMethodLink::ownerChanged(const QString& owner) {
  if (owner == owner_) return;
  const bool replaced = !owner_.isEmpty();
  owner_ = owner;
  if (owner.isEmpty()) {
    if (handlers_.running) handlers_.running(false);
    return;
  }
  // What the previous engine had in focus is no concern of this one.
  if (replaced && handlers_.focus) handlers_.focus(false);
  if (handlers_.running) handlers_.running(true);
  askFocus();
}

// Asked of this owner only: an answer from an engine that has left since is stale.
void DBusInputMethodLink::askFocus() {
  const QString asked = owner_;
  const QDBusMessage call = QDBusMessage::createMethodCall(asked, path, interfaceName, "HasFocus");
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, asked](QDBusPendingCallWatcher* answer) {
    answer->deleteLater();
    const QDBusPendingReply<bool> reply = *answer;
    if (reply.isError() || asked != owner_) return;
    if (handlers_.focus) handlers_.focus(reply.value());
  });
}

void DBusInputMethodLink::focusChanged(bool hasFocus) {
  if (handlers_.focus) handlers_.focus(hasFocus);
}

void DBusInputMethodLink::correctionUndone(const QString& word) {
  if (handlers_.undone) handlers_.undone(word.toStdString());
}

void DBusInputMethodLink::shortcutPressed(const QString& name) {
  if (handlers_.shortcut) handlers_.shortcut(name.toStdString());
}

}  // namespace dotaru
