#pragma once

#include <vector>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/InstalledApps.h"

namespace dotaru {

class X11Connection;

// The application of the active window (_NET_ACTIVE_WINDOW, kept by the window manager), named
// after its installed application as apps lists it at that moment. Each change of the active
// window is an activation, and so is a change of the application the active window names.
class X11FrontAppSource : public FrontAppSource {
 public:
  X11FrontAppSource(X11Connection& connection, const InstalledApps& apps);

  std::optional<RunningApp> frontmost() const override { return front_; }
  void onActivation(Handler handler) override { handlers_.push_back(std::move(handler)); }

  // The application a window belongs to.
  std::optional<RunningApp> appOf(unsigned long window) const;

 private:
  void activeWindowChanged();
  void follow(unsigned long window);
  void identityChanged();

  X11Connection& connection_;
  const InstalledApps& apps_;
  unsigned long activeWindow_ = 0;
  unsigned long client_ = 0;  // the active window's client window, its properties watched
  std::optional<RunningApp> front_;
  std::vector<Handler> handlers_;
};

}  // namespace dotaru
