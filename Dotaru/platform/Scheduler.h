#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace dotaru {

// Timers on the main loop. Tests drive a fake one by hand.
class Scheduler {
 public:
  using Duration = std::chrono::milliseconds;

  // A repeating timer; it stops when its handle is destroyed or stopped.
  class Timer {
   public:
    virtual ~Timer() = default;
    virtual void stop() = 0;
  };

  virtual ~Scheduler() = default;
  // Runs callback once after delay, on the main loop.
  virtual void after(Duration delay, std::function<void()> callback) = 0;
  virtual std::unique_ptr<Timer> every(Duration interval, std::function<void()> callback) = 0;
};

}  // namespace dotaru
