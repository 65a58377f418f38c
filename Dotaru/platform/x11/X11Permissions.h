#pragma once

#include "Dotaru/platform/Permissions.h"

namespace dotaru {

class X11Connection;

// Listening and posting need the X server's RECORD and XTEST extensions; a Wayland session
// without X11 offers neither, and nothing the program can ask for changes that.
class X11Permissions : public Permissions {
 public:
  explicit X11Permissions(X11Connection& connection);
  bool canListenToEvents() const override { return granted_; }
  void requestListenAccess() override {}

 private:
  bool granted_ = false;
};

}  // namespace dotaru
