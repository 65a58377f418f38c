/*
 * Defines a global shortcut whose key-down inverts the model's on/off setting.
 */
#include "Dotaru/app/ToggleShortcut.h"

#include "DotaruCore/ShortcutNames.h"

namespace dotaru {

void ToggleShortcut::start(AppModel& model) {
  shortcuts_.define(ShortcutNames::toggleDotaru, ShortcutNames::defaultCombination(ShortcutNames::toggleDotaru));
  shortcuts_.onEvent(ShortcutNames::toggleDotaru, [&model, alive = alive_.watch()](GlobalShortcuts::Phase phase) {
    // Key-up events arrive here too; acting on them would undo the switch.
    if (alive.expired() || phase != GlobalShortcuts::Phase::keyDown) return;
    model.settings().setIsOn(!model.settings().isOn());
  });
}

}  // namespace dotaru
