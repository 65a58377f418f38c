/*
 * Runs callbacks on a simulated clock. Both kinds of timer become queue entries, and advancing
 * fires the due ones by time, setting the clock to each due time first. A repeating timer's handle
 * shares a flag with its entry, so stopping or destroying the handle cancels it without touching
 * the queue.
 */
#include "tests/fake/FakeScheduler.h"

#include <algorithm>

namespace dotaru::fake {
namespace {

class FakeTimer : public Scheduler::Timer {
 public:
  explicit FakeTimer(std::shared_ptr<bool> running) : running_(std::move(running)) {}
  ~FakeTimer() override { stop(); }
  void stop() override { *running_ = false; }

 private:
  std::shared_ptr<bool> running_;
};

}  // namespace

void FakeScheduler::add(Duration due, Duration interval, std::shared_ptr<bool> running,
                        std::function<void()> callback) {
  entries_.push_back({due, nextOrder_++, interval, std::move(running), std::move(callback)});
}

void FakeScheduler::after(Duration delay, std::function<void()> callback) {
  add(now_ + delay, Duration{0}, std::make_shared<bool>(true), std::move(callback));
}

std::unique_ptr<Scheduler::Timer> FakeScheduler::every(Duration interval, std::function<void()> callback) {
  auto running = std::make_shared<bool>(true);
  add(now_ + interval, interval, running, std::move(callback));
  return std::make_unique<FakeTimer>(std::move(running));
}

void FakeScheduler::advance(Duration by) {
  const Duration until = now_ + by;
  for (;;) {
    // Repeated each round, because the last callback may have stopped another timer.
    std::erase_if(entries_, [](const Entry& e) { return !*e.running; });
    const auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      // Equal due times fire in the order queued.
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == entries_.end() || next->due > until) break;
    // Taken out before the callback runs, which may add entries and reallocate the vector.
    Entry entry = std::move(*next);
    entries_.erase(next);
    now_ = entry.due;
    // Queued again before the callback, with the same flag, so the callback can stop its own
    // timer. An interval of 10 advanced by 25 fires at 10 and 20 and leaves 30 queued.
    if (entry.interval.count() > 0) add(entry.due + entry.interval, entry.interval, entry.running, entry.callback);
    entry.callback();
  }
  now_ = until;
}

std::size_t FakeScheduler::pending() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return *e.running; });
}

}  // namespace dotaru::fake
