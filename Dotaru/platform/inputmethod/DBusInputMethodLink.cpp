#include "Dotaru/platform/inputmethod/DBusInputMethodLink.h"

#include <unistd.h>

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QtGlobal>

#include "DotaruCore/DotaruPrograms.h"

namespace dotaru {

namespace {

// Qt deletes an adaptor only with its object: a later link takes over the one already there.
CorrectionAdaptor* correctionOf(QObject& exported) {
  auto* adaptor = exported.findChild<CorrectionAdaptor*>(QString(), Qt::FindDirectChildrenOnly);
  return adaptor ? adaptor : new CorrectionAdaptor(&exported);
}

QDBusMessage busCall(const char* method, const QString& argument) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", method);
  call << argument;
  return call;
}

}  // namespace

std::vector<std::filesystem::path> DBusInputMethodLink::enginePrograms(const std::filesystem::path& trayExecutable) {
  auto programs = DotaruPrograms::ibusEngines(trayExecutable);
  programs.emplace_back(DOTARU_FCITX5_PROGRAM);
  return programs;
}

std::vector<std::filesystem::path> DBusInputMethodLink::enginePrograms() {
  if (const auto self = ProcProcessIdentity().executable(::getpid())) return enginePrograms(*self);
  return {DOTARU_FCITX5_PROGRAM};
}

DBusInputMethodLink::DBusInputMethodLink(QDBusConnection bus, QObject& exported,
                                         std::shared_ptr<const ProcessIdentity> identity,
                                         std::vector<std::filesystem::path> engines)
    : bus_(std::move(bus)),
      correction_(correctionOf(exported)),
      identity_(std::move(identity)),
      engines_(std::move(engines)) {}

DBusInputMethodLink::~DBusInputMethodLink() {
  if (started_) {
    bus_.disconnect(serviceName, path, interfaceName, "FocusChanged", this, SLOT(focusChanged(bool, QDBusMessage)));
    bus_.disconnect(serviceName, path, interfaceName, "CorrectionUndone", this,
                    SLOT(correctionUndone(QString, QDBusMessage)));
    bus_.disconnect(serviceName, path, interfaceName, "ShortcutPressed", this,
                    SLOT(shortcutPressed(QString, QDBusMessage)));
  }
}

void DBusInputMethodLink::start(Handlers handlers) {
  if (started_) return;
  started_ = true;
  handlers_ = std::move(handlers);
  // Subscribed through the well-known name: the bus and Qt pass on only what its owner sends,
  // whether to every subscriber or to this connection alone; the slots then drop it unless that
  // owner was taken for the engine.
  bus_.connect(serviceName, path, interfaceName, "FocusChanged", this, SLOT(focusChanged(bool, QDBusMessage)));
  bus_.connect(serviceName, path, interfaceName, "CorrectionUndone", this,
               SLOT(correctionUndone(QString, QDBusMessage)));
  bus_.connect(serviceName, path, interfaceName, "ShortcutPressed", this, SLOT(shortcutPressed(QString, QDBusMessage)));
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
  if (engine_.isEmpty()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(engine_, path, interfaceName, "Commit");
  call << QString::fromStdString(text);
  bus_.asyncCall(call);
}

void DBusInputMethodLink::askOwner() {
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(busCall("GetNameOwner", serviceName)), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, seen = owners_](QDBusPendingCallWatcher* answer) {
    answer->deleteLater();
    const QDBusPendingReply<QString> reply = *answer;
    // An error is the name without owner: the engine is not running (yet). The watcher may have
    // told of a later owner meanwhile.
    if (!reply.isError() && seen == owners_) ownerChanged(reply.value());
  });
}

void DBusInputMethodLink::ownerChanged(const QString& owner) {
  if (owner == owner_) return;
  owner_ = owner;
  ++owners_;
  engine_.clear();  // nothing from the new owner counts until it is known to be the engine
  if (!reported_) {
    if (!owner.isEmpty()) checkOwner();
    return;
  }
  if (owner.isEmpty()) {
    reported_ = false;
    if (handlers_.running) handlers_.running(false);
    return;
  }
  // What the previous engine had in focus is no concern of this owner.
  if (handlers_.focus) handlers_.focus(false);
  checkOwner();
}

// The bus knows the process of each connection; /proc tells the program it runs.
void DBusInputMethodLink::checkOwner() {
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(busCall("GetConnectionUnixProcessID", owner_)), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, seen = owners_](QDBusPendingCallWatcher* answer) {
    answer->deleteLater();
    if (seen != owners_) return;
    const QDBusPendingReply<uint> reply = *answer;
    accept(!reply.isError() && identity_->runsAnyOf(reply.value(), engines_));
  });
}

void DBusInputMethodLink::accept(bool isEngine) {
  if (!isEngine) {
    qWarning("%s is owned by a program that is not an input-method engine of Dotaru's: not heard", serviceName);
    if (reported_) {
      reported_ = false;
      if (handlers_.running) handlers_.running(false);
    }
    return;
  }
  engine_ = owner_;
  reported_ = true;
  if (handlers_.running) handlers_.running(true);
  askFocus();
}

// Asked of this engine only: an answer from an engine that has left since is stale.
void DBusInputMethodLink::askFocus() {
  const QString asked = engine_;
  const QDBusMessage call = QDBusMessage::createMethodCall(asked, path, interfaceName, "HasFocus");
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, asked](QDBusPendingCallWatcher* answer) {
    answer->deleteLater();
    const QDBusPendingReply<bool> reply = *answer;
    if (reply.isError() || asked != engine_) return;
    if (handlers_.focus) handlers_.focus(reply.value());
  });
}

bool DBusInputMethodLink::fromEngine(const QDBusMessage& message) const {
  return !engine_.isEmpty() && message.service() == engine_;
}

void DBusInputMethodLink::focusChanged(bool hasFocus, const QDBusMessage& message) {
  if (fromEngine(message) && handlers_.focus) handlers_.focus(hasFocus);
}

void DBusInputMethodLink::correctionUndone(const QString& word, const QDBusMessage& message) {
  if (fromEngine(message) && handlers_.undone) handlers_.undone(word.toStdString());
}

void DBusInputMethodLink::shortcutPressed(const QString& name, const QDBusMessage& message) {
  if (fromEngine(message) && handlers_.shortcut) handlers_.shortcut(name.toStdString());
}

}  // namespace dotaru
