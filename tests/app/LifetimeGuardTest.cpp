#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "Dotaru/async/LifetimeGuard.h"

namespace dotaru {
namespace {

// An owner in the way the application's classes use the guard: it hands out a callback that
// captures this and checks its watch first.
struct Counter {
  std::function<void()> callback() {
    return [this, alive = alive_.watch()] {
      if (!alive.expired()) ++count;
    };
  }
  int count = 0;
  LifetimeGuard alive_;
};

TEST(LifetimeGuard, CallbacksStopReachingTheOwnerOnceItIsGone) {
  std::optional<Counter> owner(std::in_place);
  const auto callback = owner->callback();
  callback();
  EXPECT_EQ(owner->count, 1);
  const auto watch = owner->alive_.watch();
  owner.reset();
  EXPECT_TRUE(watch.expired());
  callback();  // does nothing: without the guard it would write to freed memory
}

TEST(LifetimeGuard, ACopyOrMoveOfTheOwnerHasAGuardOfItsOwn) {
  std::optional<Counter> original(std::in_place);
  const auto watch = original->alive_.watch();
  const Counter copy = *original;
  const Counter moved = std::move(*original);
  // The original's callbacks point at the original: they stop with it, whoever else lives on.
  original.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(copy.alive_.watch().expired());
  EXPECT_FALSE(moved.alive_.watch().expired());
}

TEST(LifetimeGuard, AssignmentKeepsTheWatchesOfBothOwners) {
  Counter target;
  const auto targetWatch = target.alive_.watch();
  std::optional<Counter> source(std::in_place);
  const auto sourceWatch = source->alive_.watch();
  target = *source;
  EXPECT_FALSE(targetWatch.expired());
  EXPECT_FALSE(sourceWatch.expired());
  source.reset();
  EXPECT_TRUE(sourceWatch.expired());
  EXPECT_FALSE(targetWatch.expired());
}

}  // namespace
}  // namespace dotaru
