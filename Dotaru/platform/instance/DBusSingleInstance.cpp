#include "Dotaru/platform/instance/DBusSingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace dotaru {

namespace {
// The running one answers from its event loop; it may be busy starting.
constexpr int handOverTimeoutMs = 15000;
}  // namespace

DBusSingleInstance::DBusSingleInstance() : bus_(QDBusConnection::sessionBus()) {}

DBusSingleInstance::~DBusSingleInstance() {
  if (registered_) bus_.unregisterObject(DBusInstanceObject::path);
}

SingleInstance::Claim DBusSingleInstance::claim(const InstanceRequest& request) {
  if (!bus_.isConnected()) {
    problem_ = "no session bus: " + bus_.lastError().message().toStdString();
    return Claim::refused;
  }
  // The object before the name: whoever sees the name can call it at once. Its adaptors carry
  // the further interfaces of the one instance.
  registered_ = bus_.registerObject(DBusInstanceObject::path, &object_,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAdaptors);
  const auto reply = bus_.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                                                       QDBusConnectionInterface::DontAllowReplacement);
  if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) return Claim::first;

  if (registered_) bus_.unregisterObject(DBusInstanceObject::path);
  registered_ = false;
  return handOver(request);
}

SingleInstance::Claim DBusSingleInstance::handOver(const InstanceRequest& request) {
  const bool toggle = request.kind == InstanceRequest::Kind::toggle;
  QDBusMessage call = QDBusMessage::createMethodCall(serviceName, DBusInstanceObject::path,
                                                     DBusInstanceObject::interfaceName, toggle ? "Toggle" : "Show");
  if (!toggle) call << QString::fromStdString(request.section);
  const QDBusMessage answer = bus_.call(call, QDBus::Block, handOverTimeoutMs);
  if (answer.type() == QDBusMessage::ReplyMessage) return Claim::handedOver;
  problem_ = "the running Dotaru did not take the request: " + answer.errorMessage().toStdString();
  return Claim::refused;
}

}  // namespace dotaru
