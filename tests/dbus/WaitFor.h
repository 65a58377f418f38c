#pragma once

#include <functional>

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

}  // namespace dotaru
