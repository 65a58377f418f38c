#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QString>
#include <QTest>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/InstalledApps.h"
#include "Dotaru/platform/RunningApp.h"

namespace dotaru {

inline void PrintTo(const RunningApp& app, std::ostream* out) {
  *out << "{" << app.bundleID.value_or("(no ID)") << ", " << app.name.value_or("(no name)") << ", pid " << app.pid
       << (app.isCurrent ? ", this process}" : "}");
}

}  // namespace dotaru

namespace dotaru::test {

// The private session bus the test binary started once for all its tests.
QString privateBusAddress();

// A fixed list of installed applications.
struct FixedApps : InstalledApps {
  explicit FixedApps(std::vector<AppEntry> entries) : entries(std::move(entries)) {}
  void start() override {}
  const std::vector<AppEntry>& apps() const override { return entries; }
  void onChange(Handler) override {}
  std::vector<AppEntry> entries;
};

inline RunningApp editor(std::int32_t pid) { return {"org.example.Editor", "Editor", pid, false}; }

// Every application a source reports in front, in order.
struct Recorded {
  explicit Recorded(FrontAppSource& source) {
    source.onActivation([this](const std::optional<RunningApp>& app) { activations.push_back(app); });
  }
  std::vector<std::optional<RunningApp>> activations;
};

// The source's own connection to the private bus, apart from the peers the tests play.
inline QDBusConnection sourceBus() { return QDBusConnection::connectToBus(privateBusAddress(), "source"); }

// The warnings given while it lives: a source says so when it will not hear a name's owner.
class Warnings {
 public:
  Warnings() {
    notes().clear();
    previous_ = qInstallMessageHandler(note);
  }
  ~Warnings() { qInstallMessageHandler(previous_); }
  // Until one comes.
  bool given() const {
    return QTest::qWaitFor([] { return !notes().empty(); });
  }

 private:
  static std::vector<std::string>& notes() {
    static std::vector<std::string> given;
    return given;
  }
  static void note(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) notes().push_back(message.toStdString());
  }
  QtMessageHandler previous_ = nullptr;
};

}  // namespace dotaru::test
