#pragma once

namespace dotaru {

// The right to listen to and post keyboard events (Input Monitoring).
class Permissions {
 public:
  virtual ~Permissions() = default;
  virtual bool canListenToEvents() const = 0;
  virtual void requestListenAccess() = 0;
};

}  // namespace dotaru
