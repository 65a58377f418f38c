#pragma once

#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/platform/Beeper.h"
#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/FrontSelection.h"
#include "Dotaru/platform/KeyGrabber.h"
#include "Dotaru/platform/KeyInjector.h"
#include "Dotaru/platform/KeyboardListener.h"
#include "Dotaru/platform/ModifierState.h"
#include "Dotaru/platform/Permissions.h"
#include "Dotaru/platform/Scheduler.h"

namespace dotaru {

// The desktop services the application uses, owned by whoever built them (the X11 backend,
// or the fake desktop of the tests).
struct Platform {
  KeyboardListener& keyboard;
  KeyInjector& injector;
  FrontAppSource& frontApps;
  Accessibility& accessibility;
  FrontSelection& selection;
  ModifierState& modifiers;
  Beeper& beeper;
  KeyGrabber& keyGrabber;
  Permissions& permissions;
  Scheduler& scheduler;
};

}  // namespace dotaru
