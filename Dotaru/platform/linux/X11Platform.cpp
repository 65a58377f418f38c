#include "Dotaru/platform/linux/X11Platform.h"

#include "Dotaru/platform/InstalledApps.h"
#include "Dotaru/platform/atspi/AtspiAccessibility.h"
#include "Dotaru/platform/x11/X11Beeper.h"
#include "Dotaru/platform/x11/X11Connection.h"
#include "Dotaru/platform/x11/X11FrontAppSource.h"
#include "Dotaru/platform/x11/X11FrontSelection.h"
#include "Dotaru/platform/x11/X11KeyGrabber.h"
#include "Dotaru/platform/x11/X11KeyInjector.h"
#include "Dotaru/platform/x11/X11KeyboardListener.h"
#include "Dotaru/platform/x11/X11ModifierState.h"
#include "Dotaru/platform/x11/X11Permissions.h"

namespace dotaru {
namespace {

// An empty list that never reports a change. apps() returns a reference, so the vector has to be a
// member and not a temporary.
struct NoInstalledApps : InstalledApps {
  void start() override {}
  const std::vector<AppEntry>& apps() const override { return none; }
  void onChange(Handler) override {}
  std::vector<AppEntry> none;
};
const NoInstalledApps noInstalledApps;

}  // namespace

X11Platform::X11Platform(const std::string& displayName) : X11Platform(noInstalledApps, displayName) {}

X11Platform::X11Platform(const InstalledApps& apps, const std::string& displayName)
    : X11Platform(apps, displayName, nullptr) {}

X11Platform::X11Platform(const InstalledApps& apps, FrontAppSource* frontApps) : X11Platform(apps, {}, frontApps) {}

X11Platform::X11Platform(const InstalledApps& apps, const std::string& displayName, FrontAppSource* frontApps)
    : connection_(std::make_unique<X11Connection>(displayName)),
      injector_(std::make_unique<X11KeyInjector>(*connection_)),
      keyboard_(std::make_unique<X11KeyboardListener>(*connection_, injector_->echoes(), injector_->heldKeys())),
      frontApps_(std::make_unique<X11FrontAppSource>(*connection_, apps)),
      sessionFrontApps_(frontApps),
      accessibility_(std::make_unique<AtspiAccessibility>([this] {
        auto front = this->front().frontmost();
        return front ? front->pid : 0;
      })),
      selection_(std::make_unique<X11FrontSelection>(*connection_, front())),
      modifiers_(std::make_unique<X11ModifierState>(*connection_)),
      beeper_(std::make_unique<X11Beeper>(*connection_)),
      keyGrabber_(std::make_unique<X11KeyGrabber>(*connection_)),
      permissions_(std::make_unique<X11Permissions>(*connection_)) {}

// Defaulted here because the header only declares the service classes, and unique_ptr needs the
// complete types to delete them.
X11Platform::~X11Platform() = default;

// The constructor already calls this for the selection, so both source members must stay declared
// before selection_.
FrontAppSource& X11Platform::front() { return sessionFrontApps_ ? *sessionFrontApps_ : *frontApps_; }

Platform X11Platform::platform() {
  return Platform{*keyboard_, *injector_, front(), *accessibility_, *selection_,
                  *modifiers_, *beeper_,  *keyGrabber_, *permissions_,  scheduler_};
}

// The display is tested first, so the permissions are not asked without a server.
// unavailableMessage() tests the same two conditions in the same order and must stay in step.
bool X11Platform::isAvailable() const { return connection_->display() && permissions_->canListenToEvents(); }

std::string X11Platform::unavailableMessage() const {
  if (!connection_->display())
    return "Live correction needs an X11 session: no X server could be reached (a Wayland session without "
           "X11?). Everything else keeps working.";
  if (!permissions_->canListenToEvents())
    return "Live correction needs the X server's RECORD and XTEST extensions, which this X server does not offer.";
  return {};
}

}  // namespace dotaru
