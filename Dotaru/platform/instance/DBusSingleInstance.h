#pragma once

#include <QDBusConnection>

#include "Dotaru/platform/SingleInstance.h"
#include "Dotaru/platform/instance/DBusInstanceObject.h"

namespace dotaru {

// The one instance owns the name org.dotaru.Dotaru on the session bus; a later launch calls
// its object there and waits for the answer. Needs a QCoreApplication.
class DBusSingleInstance : public SingleInstance {
 public:
  static constexpr const char* serviceName = "org.dotaru.Dotaru";

  DBusSingleInstance();
  ~DBusSingleInstance() override;

  // Whether the session bus could be reached; without it, claim() refuses.
  bool isAvailable() const { return bus_.isConnected(); }

  Claim claim(const InstanceRequest& request) override;
  void onRequest(Handler handler) override { object_.setHandler(std::move(handler)); }
  std::string problem() const override { return problem_; }

  // The object at /org/dotaru/Dotaru, exported with its adaptors: further interfaces of the one
  // instance attach to it once the claim came out first.
  QObject& exported() { return object_; }
  QDBusConnection bus() const { return bus_; }

 private:
  Claim handOver(const InstanceRequest& request);

  QDBusConnection bus_;
  DBusInstanceObject object_;
  bool registered_ = false;
  std::string problem_;
};

}  // namespace dotaru
