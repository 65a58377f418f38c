#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/KeyPoster.h"
#include "Dotaru/app/RewriteInFlight.h"
#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/platform/KeyboardListener.h"
#include "Dotaru/platform/Scheduler.h"
#include "DotaruCore/TypingEngine.h"

namespace dotaru {

// Feeds the key presses of enabled applications to the typing engine and carries out its
// rewrites through the key poster's injector. Stands aside while a text field served by the
// input-method engine has the focus.
class EventTap {
 public:
  static constexpr Scheduler::Duration retryInterval{2000};

  // Installs nothing yet.
  EventTap(AppModel& model, KeyPoster& poster, KeyboardListener& listener, Scheduler& scheduler);

  // Installs the listener, or retries every two seconds until the desktop allows it.
  void start();

  // Reset from outside when the context changes (front application, a replaced selection).
  TypingEngine engine;

 private:
  bool install();
  KeyboardListener::Disposition handle(const KeyEvent& event);
  KeyboardListener::Disposition handleKey(const KeyEvent& event);
  bool corrects(const KeyEvent& event) const;
  void carryOut(const TapAction& action, const KeyEvent& key, std::string_view character);
  bool takeInOvertaking(int& deleteCount, std::string& retyped);
  bool absorb(const KeyInput& input, std::string& text);
  void ownKeyCameBack(const KeyEvent& event);
  bool landedAmongOwnKeys(const KeyEvent& event);
  void post(int deleteCount, const std::string& text);

  AppModel& model_;
  KeyPoster& poster_;
  KeyboardListener& listener_;
  Scheduler& scheduler_;
  bool installed_ = false;
  std::unique_ptr<Scheduler::Timer> retryTimer_;
  std::optional<RewriteInFlight> inFlight_;  // only where keys are seen after the application
  LifetimeGuard alive_;
};

}  // namespace dotaru
