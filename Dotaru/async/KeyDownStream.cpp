#include "Dotaru/async/KeyDownStream.h"

#include <utility>

namespace dotaru {

void KeyDownStream::push() {
  if (waiter_) std::exchange(waiter_, {}).resume();
  else if (backlog_ == Backlog::keep) ++backlogCount_;
}

KeyDownStream::Next::~Next() {
  // A listener destroyed while it waits must not be resumed later.
  if (waiting_) stream_.waiter_ = {};
}

bool KeyDownStream::Next::await_ready() const noexcept { return stream_.backlogCount_ > 0; }

void KeyDownStream::Next::await_suspend(std::coroutine_handle<> handle) noexcept {
  stream_.waiter_ = handle;
  waiting_ = true;
}

void KeyDownStream::Next::await_resume() noexcept {
  if (waiting_) waiting_ = false;
  else --stream_.backlogCount_;
}

}  // namespace dotaru
