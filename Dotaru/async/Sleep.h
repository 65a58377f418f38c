#pragma once

#include <coroutine>
#include <memory>

#include "Dotaru/platform/Scheduler.h"

namespace dotaru {

// co_await Sleep{scheduler, 20ms}: suspends the coroutine without blocking the main loop.
// When the coroutine is destroyed while asleep, the timer's firing does nothing.
struct Sleep {
  Scheduler& scheduler;
  Scheduler::Duration duration;
  std::shared_ptr<std::coroutine_handle<>> sleeper = {};

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    sleeper = std::make_shared<std::coroutine_handle<>>(handle);
    scheduler.after(duration, [weak = std::weak_ptr(sleeper)] {
      if (auto woken = weak.lock()) (*woken).resume();
    });
  }
  void await_resume() const noexcept {}
};

}  // namespace dotaru
