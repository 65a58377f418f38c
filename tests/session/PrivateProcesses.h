#pragma once

#include <memory>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace dotaru::test {

// Processes a test starts, stopped by pid when it ends: each one, then whatever they left
// (gnome-shell forks helpers, a bus starts services). They die with the test process too.
class PrivateProcesses {
 public:
  PrivateProcesses() = default;
  ~PrivateProcesses();
  PrivateProcesses(const PrivateProcesses&) = delete;
  PrivateProcesses& operator=(const PrivateProcesses&) = delete;

  // Starts a program; its output goes to log when named (appended), else to the test's own.
  QProcess& start(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                  const QString& log = {});
  // A dbus-daemon of its own (session configuration); its address.
  QString startBus(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
  // Stops one started program and what it left.
  void stop(QProcess& process);

 private:
  QProcess& prepare(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);

  std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace dotaru::test
