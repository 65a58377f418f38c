/*
 * Links the input-method engine and the model in both directions. Changes of the settings or the
 * front application lead to publish, which sends the engine the model's current answer; the
 * engine's reports come back through the link's callbacks and update the model or press a
 * shortcut.
 */
#include "Dotaru/app/InputMethodBridge.h"

namespace dotaru {

InputMethodBridge::InputMethodBridge(AppModel& model, InputMethodLink& link, GlobalShortcuts& shortcuts,
                                     std::function<void()> onFocusSwitch)
    : model_(model), link_(link) {
  Settings& settings = model.settings();
  subscriptions_.push_back(settings.isOnObservers.observe([this] { publish(); }));
  subscriptions_.push_back(settings.enabledAppsObservers.observe([this] { publish(); }));
  connect(&model, &AppModel::frontAppChanged, this, &InputMethodBridge::publish);
  connect(&model, &AppModel::dotaruIsFrontChanged, this, &InputMethodBridge::publish);
  if (onFocusSwitch) connect(&model, &AppModel::inputMethodHasFocusChanged, this, std::move(onFocusSwitch));
  publish();

  // Qt drops its connections along with this object, but these callbacks are handed to the link,
  // so each checks alive before it touches a member.
  link.start({
      .running = [this, alive = alive_.watch()](bool running) {
        if (!alive.expired()) this->running(running);
      },
      .focus = [this, alive = alive_.watch()](bool hasFocus) {
        if (!alive.expired()) model_.setInputMethodHasFocus(hasFocus);
      },
      .undone = [this, alive = alive_.watch()](const std::string& word) {
        if (!alive.expired()) model_.noteUndone(word);
      },
      // The same actions as a grabbed press: where keys can be grabbed, the grab takes the press first.
      .shortcut = [&shortcuts, alive = alive_.watch()](const std::string& name) {
        if (!alive.expired()) shortcuts.press(name);
      },
  });
}

void InputMethodBridge::publish() { link_.publishCorrecting(model_.isActiveInFront()); }

void InputMethodBridge::running(bool running) {
  model_.setInputMethodRunning(running);
  // Focus ends with the engine; otherwise KeyPoster::type would go on committing text to an engine
  // that no longer runs.
  if (!running) model_.setInputMethodHasFocus(false);
}

}  // namespace dotaru
