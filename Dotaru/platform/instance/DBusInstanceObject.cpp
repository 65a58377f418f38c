/*
 * Turns the bus calls Show and Toggle into requests for a single handler. The caller gets a D-Bus
 * error when no handler is set or it returns false, and otherwise the slot's ordinary empty reply.
 */
#include "Dotaru/platform/instance/DBusInstanceObject.h"

#include <QDBusError>

namespace dotaru {

void DBusInstanceObject::Show(const QString& section) {
  handle({InstanceRequest::Kind::show, section.toStdString()});
}

void DBusInstanceObject::Toggle() { handle({InstanceRequest::Kind::toggle, {}}); }

void DBusInstanceObject::handle(const InstanceRequest& request) {
  if (!handler_) {
    sendErrorReply(QDBusError::Failed, "Dotaru is still starting");
  } else if (!handler_(request)) {
    sendErrorReply(QDBusError::InvalidArgs, QString("Dotaru has no section \"%1\"").arg(QString::fromStdString(request.section)));
  }
}

}  // namespace dotaru
