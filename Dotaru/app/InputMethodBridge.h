#pragma once

#include <functional>
#include <vector>

#include <QObject>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/GlobalShortcuts.h"
#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/platform/InputMethodLink.h"
#include "DotaruCore/ObserverList.h"

namespace dotaru {

// Keeps the model's view of the input-method engine current (running, focus, undone words),
// hands the shortcuts pressed in the engine's fields to the global shortcuts, and tells the engine whether correction acts in front whenever something it depends on changes:
// the switch, the enabled applications, the application in front, Dotaru in front.
class InputMethodBridge : public QObject {
  Q_OBJECT

 public:
  // Publishes at once, then starts the link. onFocusSwitch runs after every change of the
  // engine's focus, the other frontend's cue to forget its word.
  InputMethodBridge(AppModel& model, InputMethodLink& link, GlobalShortcuts& shortcuts,
                    std::function<void()> onFocusSwitch);

 private:
  void publish();
  void running(bool running);

  AppModel& model_;
  InputMethodLink& link_;
  std::vector<ObserverList::Subscription> subscriptions_;
  LifetimeGuard alive_;
};

}  // namespace dotaru
