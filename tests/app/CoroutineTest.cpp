/*
 * Exercises the coroutine types: tasks that sleep on a scheduler, wait for a callback or take key
 * presses from a stream. A Task starts running when it is called and stops at its first wait, so
 * the tests create it, then advance the fake clock or call back, and look at the results.
 * Destroying a Task ends its coroutine. The last test runs the same coroutine on a real Qt event
 * loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "Dotaru/async/Async.h"
#include "Dotaru/async/Completion.h"
#include "Dotaru/async/KeyDownStream.h"
#include "Dotaru/platform/qt/QtScheduler.h"
#include "Dotaru/async/Sleep.h"
#include "Dotaru/async/Task.h"
#include "tests/fake/FakeScheduler.h"

namespace dotaru::fake {
namespace {

using namespace std::chrono_literals;

Async<int> answerAfter(Scheduler& scheduler, Scheduler::Duration delay, int answer) {
  co_await Sleep{scheduler, delay};
  co_return answer;
}

// The second sleep starts when the first has ended, so the results come 20 ms and 50 ms after the
// call. Both references must outlive the coroutine.
Task record(Scheduler& scheduler, std::vector<int>& results) {
  results.push_back(co_await answerAfter(scheduler, 20ms, 1));
  results.push_back(co_await answerAfter(scheduler, 30ms, 2));
}

TEST(Coroutines, SleepsSuspendUntilTheSchedulerFires) {
  FakeScheduler scheduler;
  std::vector<int> results;
  Task task = record(scheduler, results);
  EXPECT_TRUE(results.empty());
  scheduler.advance(20ms);
  EXPECT_EQ(results, std::vector{1});
  EXPECT_FALSE(task.done());
  scheduler.advance(30ms);
  EXPECT_EQ(results, (std::vector{1, 2}));
  EXPECT_TRUE(task.done());
}

// The task's frame is destroyed at the end of the block. A sleep that still fired would resume a
// coroutine that no longer exists; one second is well past both sleeps.
TEST(Coroutines, DestroyingATaskCancelsItsPendingSleep) {
  FakeScheduler scheduler;
  std::vector<int> results;
  {
    Task task = record(scheduler, results);
  }
  scheduler.advance(1s);
  EXPECT_TRUE(results.empty());
}

TEST(Coroutines, DetachedTaskRunsToTheEnd) {
  FakeScheduler scheduler;
  std::vector<int> results;
  // Without detach the temporary Task would be destroyed at the end of this statement and its
  // sleep cancelled, as in the test above.
  record(scheduler, results).detach();
  scheduler.advance(1s);
  EXPECT_EQ(results, (std::vector{1, 2}));
}

Task awaitCompletion(std::function<void(std::function<void(int)>)> start, std::optional<int>& result) {
  result = co_await Completion<int>(std::move(start));
}

TEST(Coroutines, CompletionResumesWithTheCallbacksResultWhenItComes) {
  std::optional<int> result;
  std::function<void(int)> later;
  Task task = awaitCompletion([&](auto done) { later = done; }, result);
  EXPECT_FALSE(result);
  later(7);
  EXPECT_EQ(result, 7);
  later(8);  // a second call changes nothing
  EXPECT_EQ(result, 7);
}

TEST(Coroutines, CompletionCalledBackAtOnceDoesNotSuspend) {
  std::optional<int> result;
  // The callback runs while the operation is still being started, so its result must be taken
  // without waiting for another call.
  Task task = awaitCompletion([](auto done) { done(3); }, result);
  EXPECT_EQ(result, 3);
  EXPECT_TRUE(task.done());
}

TEST(Coroutines, CompletionAfterTheTaskIsGoneDoesNothing) {
  std::optional<int> result;
  std::function<void(int)> later;
  {
    Task task = awaitCompletion([&](auto done) { later = done; }, result);
  }
  // The callback outlives the task that waited for it, so calling it must neither resume the
  // coroutine nor write the result.
  later(7);
  EXPECT_FALSE(result);
}

// Loops forever; it ends when the Task that holds it is destroyed.
Task handlePresses(KeyDownStream& presses, Scheduler& scheduler, int& handled) {
  for (;;) {
    co_await presses.next();
    co_await Sleep{scheduler, 100ms};  // busy with one press
    ++handled;
  }
}

TEST(Coroutines, KeyDownStreamKeepsOrDropsPressesWhileBusy) {
  // The first press wakes the listener and the other two come during its 100 ms sleep. Kept, they
  // are handled one after another, done at 100, 200 and 300 ms; dropped, just the first counts.
  for (const auto& [backlog, expected] : {std::pair{KeyDownStream::Backlog::keep, 3},
                                         std::pair{KeyDownStream::Backlog::drop, 1}}) {
    FakeScheduler scheduler;
    KeyDownStream presses(backlog);
    int handled = 0;
    Task listener = handlePresses(presses, scheduler, handled);
    presses.push();
    presses.push();
    presses.push();
    scheduler.advance(1s);
    EXPECT_EQ(handled, expected);
    presses.push();  // idle again: taken at once
    scheduler.advance(1s);
    EXPECT_EQ(handled, expected + 1);
  }
}

TEST(Coroutines, QtSchedulerResumesOnTheEventLoop) {
  char name[] = "dotaru_app_tests";
  char* argv[] = {name, nullptr};
  int argc = 1;
  // Qt keeps references to argc and argv, so they are locals that live as long as the application.
  QCoreApplication application(argc, argv);
  QtScheduler scheduler;
  std::vector<int> results;
  Task task = record(scheduler, results);
  int ticks = 0;
  auto timer = scheduler.every(5ms, [&] { ++ticks; });
  // The sleeps need 50 ms in all, so 200 ms leaves room for a slow machine before the loop quits.
  QTimer::singleShot(200ms, &application, &QCoreApplication::quit);
  application.exec();
  EXPECT_EQ(results, (std::vector{1, 2}));
  // About 40 ticks fit into 200 ms, but real timers can run late, so the test asks for no more
  // than a few.
  EXPECT_GT(ticks, 2);
}

}  // namespace
}  // namespace dotaru::fake
