/*
 * Implements Beeper with the X server's bell; the borrowed connection must outlive the object.
 */
#pragma once

#include "Dotaru/platform/Beeper.h"

namespace dotaru {

class X11Connection;

class X11Beeper : public Beeper {
 public:
  explicit X11Beeper(X11Connection& connection) : connection_(connection) {}
  void beep() override;

 private:
  X11Connection& connection_;
};

}  // namespace dotaru
