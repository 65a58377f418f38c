#pragma once

#include <memory>
#include <string>

#include "Dotaru/platform/qt/QtScheduler.h"
#include "Dotaru/platform/Platform.h"

namespace dotaru {

class InstalledApps;
class X11Connection;
class X11KeyInjector;
class X11KeyboardListener;
class X11FrontAppSource;
class X11FrontSelection;
class AtspiAccessibility;
class X11ModifierState;
class X11Beeper;
class X11KeyGrabber;
class X11Permissions;
class FrontAppSource;

// The desktop services of an X11 session: its own (keys, hot keys, the active window, the
// selection) with AT-SPI accessibility and Qt's timers. Without an X server (a
// Wayland session) it still builds: the keyboard listener refuses to install and the X services
// do nothing, while accessibility keeps working. Needs a QGuiApplication.
class X11Platform {
 public:
  // apps names the application in front; started before, it names the one in front now too.
  explicit X11Platform(const InstalledApps& apps, const std::string& displayName = {});
  // frontApps, when given, tells the application in front instead of the X server (a Wayland
  // session, whose own windows the X server does not see); it outlives this.
  X11Platform(const InstalledApps& apps, FrontAppSource* frontApps);
  // Without installed applications: every window is named by its WM_CLASS (tests of the other services).
  explicit X11Platform(const std::string& displayName = {});
  ~X11Platform();

  Platform platform();
  bool isAvailable() const;
  // Why live correction cannot work here, for Settings and standard error; empty when it can.
  std::string unavailableMessage() const;

  X11Connection& connection() { return *connection_; }
  X11KeyInjector& injector() { return *injector_; }
  X11KeyboardListener& keyboard() { return *keyboard_; }
  X11FrontAppSource& frontApps() { return *frontApps_; }
  // The source the services use: the session's own when given, else the X server's.
  FrontAppSource& front();
  X11KeyGrabber& keyGrabber() { return *keyGrabber_; }

 private:
  X11Platform(const InstalledApps& apps, const std::string& displayName, FrontAppSource* frontApps);

  std::unique_ptr<X11Connection> connection_;
  std::unique_ptr<X11KeyInjector> injector_;
  std::unique_ptr<X11KeyboardListener> keyboard_;
  std::unique_ptr<X11FrontAppSource> frontApps_;
  FrontAppSource* sessionFrontApps_ = nullptr;
  std::unique_ptr<AtspiAccessibility> accessibility_;
  std::unique_ptr<X11FrontSelection> selection_;
  std::unique_ptr<X11ModifierState> modifiers_;
  std::unique_ptr<X11Beeper> beeper_;
  std::unique_ptr<X11KeyGrabber> keyGrabber_;
  std::unique_ptr<X11Permissions> permissions_;
  QtScheduler scheduler_;
};

}  // namespace dotaru
