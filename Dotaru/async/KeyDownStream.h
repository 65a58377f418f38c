#pragma once

#include <coroutine>
#include <cstddef>

namespace dotaru {

// The key-down presses of one shortcut, taken one at a time by a listener coroutine:
//   for (;;) { co_await presses.next(); ... }
// With a backlog, presses that arrive while the listener is busy wait their turn; without one
// they are dropped, so a press during a long action (an open menu) does nothing.
class KeyDownStream {
 public:
  enum class Backlog { keep, drop };

  explicit KeyDownStream(Backlog backlog) : backlog_(backlog) {}
  KeyDownStream(const KeyDownStream&) = delete;
  KeyDownStream& operator=(const KeyDownStream&) = delete;

  void push();

  class Next {
   public:
    explicit Next(KeyDownStream& stream) : stream_(stream) {}
    Next(const Next&) = delete;
    ~Next();
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> handle) noexcept;
    void await_resume() noexcept;

   private:
    KeyDownStream& stream_;
    bool waiting_ = false;
  };

  Next next() { return Next(*this); }

 private:
  Backlog backlog_;
  std::size_t backlogCount_ = 0;
  std::coroutine_handle<> waiter_;
};

}  // namespace dotaru
