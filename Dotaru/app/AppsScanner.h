#pragma once

namespace dotaru {

// Finds the installed applications and publishes them into the model, from start() on.
class AppsScanner {
 public:
  virtual ~AppsScanner() = default;
  virtual void start() = 0;
};

}  // namespace dotaru
