#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace dotaru {

// Awaits an operation that reports its result through a callback:
//   auto result = co_await Completion<T>([&](auto done) { operation(..., done); });
// The callback may run before the operation returns (a modal loop) or later from the main loop.
// When the awaiting coroutine is gone by then, it does nothing.
template <typename T>
class Completion {
 public:
  using Done = std::function<void(T)>;

  explicit Completion(std::function<void(Done)> start) : start_(std::move(start)) {}

  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> handle) {
    state_->handle = handle;
    start_([weak = std::weak_ptr(state_)](T result) {
      auto state = weak.lock();
      if (!state || state->result) return;
      state->result.emplace(std::move(result));
      if (state->suspended) state->handle.resume();
    });
    state_->suspended = !state_->result;
    return state_->suspended;
  }
  T await_resume() { return std::move(*state_->result); }

 private:
  struct State {
    std::coroutine_handle<> handle;
    std::optional<T> result;
    bool suspended = false;
  };

  std::function<void(Done)> start_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace dotaru
