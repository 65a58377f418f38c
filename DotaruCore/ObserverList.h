#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace dotaru {

// Callbacks told when one observed value changes. A callback stays registered while the
// Subscription returned for it lives, so an observer that goes away is never called.
class ObserverList {
 public:
  class Subscription {
   public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<std::function<void()>> callback) : callback_(std::move(callback)) {}
    void cancel() { callback_.reset(); }

   private:
    std::shared_ptr<std::function<void()>> callback_;
  };

  [[nodiscard]] Subscription observe(std::function<void()> callback) {
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    callbacks_.push_back(shared);
    return Subscription(std::move(shared));
  }

  // Calls every live callback; callbacks may subscribe or cancel while this runs.
  void notify() {
    std::vector<std::weak_ptr<std::function<void()>>> current;
    current.swap(callbacks_);
    std::vector<std::weak_ptr<std::function<void()>>> alive;
    for (auto& weak : current) {
      if (auto callback = weak.lock()) {
        alive.push_back(weak);
        (*callback)();
      }
    }
    alive.insert(alive.end(), callbacks_.begin(), callbacks_.end());
    callbacks_.swap(alive);
  }

 private:
  std::vector<std::weak_ptr<std::function<void()>>> callbacks_;
};

}  // namespace dotaru
