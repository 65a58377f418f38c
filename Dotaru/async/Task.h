#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace dotaru {

// A coroutine on the main loop, started at once. Whoever holds the Task owns it: destroying
// the Task ends a suspended coroutine (its pending waits then do nothing). detach() lets it run
// on its own until it finishes.
class Task {
 public:
  struct promise_type {
    bool detached = false;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      // A detached task frees itself; an owned one waits for its owner.
      struct Final {
        bool detached;
        bool await_ready() noexcept { return detached; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
      };
      return Final{detached};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Task() { destroy(); }

  bool done() const { return !handle_ || handle_.done(); }

  void detach() {
    if (!handle_) return;
    if (handle_.done()) handle_.destroy();
    else handle_.promise().detached = true;
    handle_ = {};
  }

 private:
  explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  std::coroutine_handle<promise_type> handle_;
};

}  // namespace dotaru
