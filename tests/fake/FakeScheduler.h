#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Dotaru/platform/Scheduler.h"

namespace dotaru::fake {

// Timers on a clock that only moves when the test says so.
class FakeScheduler : public Scheduler {
 public:
  void after(Duration delay, std::function<void()> callback) override;
  std::unique_ptr<Timer> every(Duration interval, std::function<void()> callback) override;

  // Moves the clock forward, running every timer that falls due on the way, in time order.
  void advance(Duration by);
  Duration now() const { return now_; }
  // One-shot timers and running repeating timers still to fire.
  std::size_t pending() const;

 private:
  struct Entry {
    Duration due;
    std::uint64_t order;
    Duration interval;  // zero for a one-shot timer
    std::shared_ptr<bool> running;
    std::function<void()> callback;
  };

  void add(Duration due, Duration interval, std::shared_ptr<bool> running, std::function<void()> callback);

  Duration now_{0};
  std::uint64_t nextOrder_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace dotaru::fake
