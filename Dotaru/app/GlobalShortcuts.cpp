/*
 * Maps names to key combinations, keeps the desktop grabs in step with them and passes presses on
 * to handlers. While the object lives, a change of combination goes through use, which swaps the
 * value in shortcuts_ and then has giveBack and take bring the grabber in line with it. Grabbed
 * events come in through dispatch, presses heard elsewhere through press, and both end in run. The
 * down flag, set by dispatch and read by press, keeps one press from acting twice.
 */
#include "Dotaru/app/GlobalShortcuts.h"

#include "DotaruCore/KeyNames.h"
#include "DotaruCore/KeyValueStore.h"
#include "DotaruCore/StoredShortcut.h"

namespace dotaru {
GlobalShortcuts::GlobalShortcuts(KeyGrabber& grabber, KeyValueStore& store) : grabber_(grabber), store_(store) {
  grabber_.onEvent([this, alive = alive_.watch()](const KeyCombination& combination, Phase phase) {
    if (!alive.expired()) dispatch(combination, phase);
  });
}

GlobalShortcuts::~GlobalShortcuts() {
  for (auto& [name, shortcut] : shortcuts_) {
    // A moved-from optional still counts as holding a value, so the reset is what takes this name
    // out of isUsed. When two names share a combination, the first leaves the grab alone and the
    // last one releases it.
    auto combination = std::move(shortcut.combination);
    shortcut.combination.reset();
    giveBack(combination);
  }
}

void GlobalShortcuts::define(const std::string& name, const std::optional<KeyCombination>& defaultCombination) {
  shortcuts_[name].defaultCombination = defaultCombination;
  use(name, StoredShortcut::read(store_, name, defaultCombination));
}

void GlobalShortcuts::onEvent(const std::string& name, Handler handler) {
  // Creates the entry if the name has none yet, so a handler may be added before define, which
  // keeps the handlers already there.
  shortcuts_[name].handlers.push_back(std::move(handler));
}

std::optional<KeyCombination> GlobalShortcuts::combination(const std::string& name) const {
  auto it = shortcuts_.find(name);
  return it == shortcuts_.end() ? std::nullopt : it->second.combination;
}

std::optional<KeyCombination> GlobalShortcuts::defaultCombination(const std::string& name) const {
  auto it = shortcuts_.find(name);
  return it == shortcuts_.end() ? std::nullopt : it->second.defaultCombination;
}

void GlobalShortcuts::setCombination(const std::string& name, const std::optional<KeyCombination>& combination) {
  // A cleared combination is encoded and stored as well, so that define does not bring the default
  // back; resetCombination removes the stored choice instead.
  store_.setData(StoredShortcut::storeKey(name), StoredShortcut::encode(combination));
  use(name, combination);
}

void GlobalShortcuts::resetCombination(const std::string& name) {
  store_.setData(StoredShortcut::storeKey(name), std::nullopt);
  use(name, defaultCombination(name));
}

std::optional<std::string> GlobalShortcuts::nameUsing(const KeyCombination& combination,
                                                      const std::string& except) const {
  for (const auto& [name, shortcut] : shortcuts_)
    if (name != except && shortcut.combination == combination) return name;
  return std::nullopt;
}

void GlobalShortcuts::use(const std::string& name, const std::optional<KeyCombination>& combination) {
  auto& shortcut = shortcuts_[name];
  auto previous = std::move(shortcut.combination);
  shortcut.combination = combination;
  // After the change, a key-up of the previous combination no longer matches this name in
  // dispatch. A flag left set would make press ignore the name until another grabbed key-up.
  shortcut.down = false;
  // The new value must already be in place here: isUsed then finds it, and a combination that
  // stays the same or is shared with another name is not released.
  giveBack(previous);
  // The same combination again is asked for again: the program that held it may have ended.
  take(shortcut.combination);
}

bool GlobalShortcuts::isUnavailable(const std::string& name) const {
  auto combination = this->combination(name);
  return combination && !grabber_.isGrabbed(*combination);
}

bool GlobalShortcuts::retryGrab(const std::string& name) {
  const auto combination = this->combination(name);
  if (!combination) return false;
  take(combination);
  return grabber_.isGrabbed(*combination);
}

std::string GlobalShortcuts::displayText(const KeyCombination& combination) {
  return KeyNames::displayText(combination);
}

// Two names may share a combination: it is grabbed while any of them has it.
void GlobalShortcuts::take(const std::optional<KeyCombination>& combination) {
  if (combination && !grabber_.isGrabbed(*combination)) grabber_.grab(*combination);
}

void GlobalShortcuts::giveBack(const std::optional<KeyCombination>& combination) {
  if (combination && !isUsed(*combination)) grabber_.release(*combination);
}

bool GlobalShortcuts::isUsed(const KeyCombination& combination) const {
  for (const auto& [name, shortcut] : shortcuts_)
    if (shortcut.combination == combination) return true;
  return false;
}

void GlobalShortcuts::press(const std::string& name) {
  auto it = shortcuts_.find(name);
  // While the grab holds the same press down, this is its echo.
  if (it == shortcuts_.end() || !it->second.combination || it->second.down) return;
  for (const Phase phase : {Phase::keyDown, Phase::keyUp}) run(name, phase);
}

void GlobalShortcuts::dispatch(const KeyCombination& combination, Phase phase) {
  // The names are collected and all their flags set before a handler runs, because a handler may
  // change the table. If two names share a combination and the first one's handler records another
  // for the second, the second still gets this event.
  std::vector<std::string> names;
  for (auto& [name, shortcut] : shortcuts_) {
    if (shortcut.combination != combination) continue;
    shortcut.down = phase == Phase::keyDown;
    names.push_back(name);
  }
  for (const auto& name : names) run(name, phase);
}

void GlobalShortcuts::run(const std::string& name, Phase phase) {
  auto it = shortcuts_.find(name);
  if (it == shortcuts_.end()) return;
  const auto handlers = it->second.handlers;  // a handler may record another combination
  for (const auto& handler : handlers) handler(phase);
}

}  // namespace dotaru
