#include "Dotaru/app/ToggleShortcut.h"

#include "Dotaru/app/ShortcutNames.h"

namespace dotaru {

void ToggleShortcut::start(AppModel& model) {
  ShortcutNames::define(shortcuts_, ShortcutNames::toggleDotaru);
  shortcuts_.onEvent(ShortcutNames::toggleDotaru, [&model, alive = alive_.watch()](GlobalShortcuts::Phase phase) {
    if (alive.expired() || phase != GlobalShortcuts::Phase::keyDown) return;
    model.settings().setIsOn(!model.settings().isOn());
  });
}

}  // namespace dotaru
