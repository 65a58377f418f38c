#pragma once

#include <functional>
#include <optional>

#include "Dotaru/platform/RunningApp.h"

namespace dotaru {

// Which application is in front, and each activation of an application.
class FrontAppSource {
 public:
  using Handler = std::function<void(const std::optional<RunningApp>&)>;

  virtual ~FrontAppSource() = default;
  virtual std::optional<RunningApp> frontmost() const = 0;
  // Called on the main thread for every activation; the application may be unknown.
  virtual void onActivation(Handler handler) = 0;
};

}  // namespace dotaru
