#pragma once

#include <functional>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QTest>

namespace dotaru {

// Runs the event loop (Qt's, which runs GLib's main context too) until the condition holds, 20 s
// at most.
inline bool waitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(20000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

// Sends the call and waits for its answer (an error message when none came in time).
inline QDBusMessage callAndWait(QDBusConnection bus, const QDBusMessage& call) {
  QDBusPendingCallWatcher answer(bus.asyncCall(call));
  waitFor([&] { return answer.isFinished(); });
  return answer.reply();
}

}  // namespace dotaru
