#pragma once

namespace dotaru {

// The update checker: created idle with the delegate, started when launching has finished.
class Updater {
 public:
  virtual ~Updater() = default;
  virtual void start() = 0;
};

}  // namespace dotaru
