#pragma once

#include <memory>

namespace dotaru {

// Lets a callback that outlives its owner find out that the owner is gone. The owner keeps a
// guard as a member; each callback it hands out captures a watch and returns early once the
// watch has expired. A callback may capture `this`, so a copy of the owner is another owner:
// it gets its own guard, and destroying one leaves the other's callbacks running.
class LifetimeGuard {
 public:
  class Watch {
   public:
    bool expired() const { return token_.expired(); }

   private:
    friend class LifetimeGuard;
    explicit Watch(const std::shared_ptr<const bool>& token) : token_(token) {}
    std::weak_ptr<const bool> token_;
  };

  LifetimeGuard() = default;
  LifetimeGuard(const LifetimeGuard&) : LifetimeGuard() {}
  // The owner assigned to is still the object its callbacks point at: they stay live.
  LifetimeGuard& operator=(const LifetimeGuard&) { return *this; }

  Watch watch() const { return Watch(token_); }

 private:
  std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

}  // namespace dotaru
