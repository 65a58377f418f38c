#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/KeyPoster.h"
#include "Dotaru/app/RewriteInFlight.h"
#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/platform/KeyboardListener.h"
#include "Dotaru/platform/Scheduler.h"
#include "DotaruCore/TapSteps.h"
#include "DotaruCore/TextBeforeCaret.h"
#include "DotaruCore/TypingEngine.h"

namespace dotaru {

// Feeds the key presses of enabled applications to the typing engine and carries out the steps
// TapPlanner makes of its rewrites: through the key poster's injector, following them while they
// are on their way, or through accessibility for applications that need it (InjectionProfile).
// Stands aside while a text field served by the input-method engine has the focus.
class EventTap {
 public:
  static constexpr Scheduler::Duration retryInterval{2000};
  // How long an edit through accessibility waits for the application to show the keys it edits.
  static constexpr std::chrono::milliseconds textWait{500};

  // Installs nothing yet.
  EventTap(AppModel& model, KeyPoster& poster, KeyboardListener& listener, Scheduler& scheduler,
           Accessibility& accessibility);

  // Installs the listener, or retries every two seconds until the desktop allows it.
  void start();

  // Loads the word check's dictionaries; null, with whyNot set, when they cannot be.
  using WordCheckLoader = std::function<SharedWordChooser(std::string& whyNot)>;
  // From now on the dictionaries are loaded on a worker thread whenever the check is switched
  // on (at once, if it is on) and dropped when it is switched off. A key finds them once the
  // load is done; until then it is corrected by the patterns alone, never waiting for it.
  void setWordCheckLoader(WordCheckLoader loader);
  // The chooser the keys are handed now (null: none yet, or the check is off).
  const SharedWordChooser& wordChooser() const { return wordChooser_; }

  // Reset from outside when the context changes (front application, a replaced selection).
  TypingEngine engine;

 private:
  bool install();
  KeyboardListener::Disposition handle(const KeyEvent& event);
  KeyboardListener::Disposition handleKey(const KeyEvent& event);
  bool corrects(const KeyEvent& event) const;
  std::optional<KeyInput> typedCharacter(const KeyEvent& event) const;
  void carryOut(const TapSteps& steps, const KeyEvent& key);
  bool takeInOvertaking(TapSteps& steps);
  void ownKeyCameBack(const KeyEvent& event);
  bool landedAmongOwnKeys(const KeyEvent& event);
  void post(int deleteCount, const std::string& text);
  void follow(const KeyInput& input);
  void resetEngine();
  bool rewritesText() const;
  void rewriteText(const TapSteps& steps);
  std::string charactersBehind();
  bool editText(const std::string& old, const std::string& text);
  void followCheckWords();
  void takeLoadedWordCheck();

  AppModel& model_;
  KeyPoster& poster_;
  KeyboardListener& listener_;
  Scheduler& scheduler_;
  Accessibility& accessibility_;
  // The end of the text before the caret as the engine knows it, while rewrites go through
  // accessibility: what they edit is found in the application by it.
  TextBeforeCaret typed_;
  std::deque<KeyEvent> behind_;  // recorded behind the key being handled, not handled yet
  bool installed_ = false;
  std::unique_ptr<Scheduler::Timer> retryTimer_;
  std::optional<RewriteInFlight> inFlight_;  // only where keys are seen after the application
  WordCheckLoader loadWordCheck_;
  SharedWordChooser wordChooser_;
  std::future<SharedWordChooser> wordCheckLoading_;  // a load on its way; never waited for
  ObserverList::Subscription checkWordsSubscription_;
  LifetimeGuard alive_;
};

}  // namespace dotaru
