#pragma once

#include "Dotaru/platform/Scheduler.h"

namespace dotaru {

// Timers on Qt's event loop, in the thread that runs it (the main thread).
class QtScheduler : public Scheduler {
 public:
  void after(Duration delay, std::function<void()> callback) override;
  std::unique_ptr<Timer> every(Duration interval, std::function<void()> callback) override;
};

}  // namespace dotaru
