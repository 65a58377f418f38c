#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

namespace dotaru::test {

// A process of the session that is none of the programs Dotaru trusts (bus_stranger.py, run by
// Python), playing one of the peers Dotaru expects on the bus given. Each command waits on the
// event loop for its answer: the process tested answers from this same thread.
class BusStranger {
 public:
  BusStranger(const QString& kind, const QString& busAddress) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("/usr/bin/python3", {DOTARU_BUS_STRANGER, kind});
    ready_ = next() == "ready";
  }
  ~BusStranger() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished();
  }

  bool ready() const { return ready_; }
  bool own(const QString& name) { return command("own " + name) == "owned"; }
  void leave(const QString& name) { command("leave " + name); }
  // A signal of its interface, to every subscriber or to one connection.
  void signal(const QString& member, const QString& arguments, const QString& to = {}) {
    command("signal " + member + " " + arguments + (to.isEmpty() ? QString() : " " + to));
  }
  // "reply (...)" or "error NAME". Answered once the callee has taken all the stranger sent before.
  QString call(const QString& destination, const QString& path, const QString& interface, const QString& member,
               const QString& arguments = "()") {
    return command(QStringList{"call", destination, path, interface, member, arguments}.join(' '));
  }
  // The calls it was made, "MEMBER ARGUMENTS" each, as far as it has told.
  QStringList calls() {
    while (process_.canReadLine()) calls_ << QString::fromUtf8(process_.readLine()).trimmed().mid(7);
    return calls_;
  }

 private:
  QString command(const QString& line) {
    process_.write((line + "\n").toUtf8());
    return next();
  }
  // The next line that answers, noting the calls that come meanwhile.
  QString next() {
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
      if (!process_.canReadLine()) {
        QTest::qWait(5);
        continue;
      }
      const QString line = QString::fromUtf8(process_.readLine()).trimmed();
      if (!line.startsWith("called ")) return line;
      calls_ << line.mid(7);
    }
    return {};
  }

  QProcess process_;
  QStringList calls_;
  bool ready_ = false;
};

}  // namespace dotaru::test
