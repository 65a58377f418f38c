#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/platform/KeyGrabber.h"
#include "DotaruCore/KeyCombination.h"

namespace dotaru {

class KeyValueStore;

// Named global shortcuts: each name has a combination (its default until the user records
// another one or clears it), grabbed from the desktop so that it fires in any application.
// Recorded and cleared combinations persist in the store under "dotaru.shortcut.<name>".
class GlobalShortcuts {
 public:
  using Phase = KeyGrabber::Phase;
  using Handler = std::function<void(Phase)>;

  GlobalShortcuts(KeyGrabber& grabber, KeyValueStore& store);
  GlobalShortcuts(const GlobalShortcuts&) = delete;
  GlobalShortcuts& operator=(const GlobalShortcuts&) = delete;
  ~GlobalShortcuts();

  // Defines a name with its default; grabs its current combination.
  void define(const std::string& name, const std::optional<KeyCombination>& defaultCombination);
  bool isDefined(const std::string& name) const { return shortcuts_.contains(name); }
  // Key-down and key-up events of a name, on the main thread.
  void onEvent(const std::string& name, Handler handler);
  // The current combination, or nothing when cleared.
  std::optional<KeyCombination> combination(const std::string& name) const;
  // The combination define() gave a name.
  std::optional<KeyCombination> defaultCombination(const std::string& name) const;
  // Records (or, with nothing, clears) the combination of a name; persisted and grabbed.
  void setCombination(const std::string& name, const std::optional<KeyCombination>& combination);
  // Back to the default: the stored choice is forgotten, so the name follows its default.
  void resetCombination(const std::string& name);
  // The name, other than except, whose current combination this is.
  std::optional<std::string> nameUsing(const KeyCombination& combination, const std::string& except) const;
  // A press of a name heard elsewhere than from the grab (the input method, where a text field
  // it serves has the focus): key-down then key-up, as a grabbed press. Ignored while the grab
  // holds that name's combination down, so that one press never acts twice; and for a cleared name.
  void press(const std::string& name);
  // Whether the desktop refused the current combination (another program holds it).
  bool isUnavailable(const std::string& name) const;
  // Asks the desktop again for a refused combination, as the program that held it may have
  // ended; true when the name's combination is grabbed now.
  bool retryGrab(const std::string& name);

  // The combination in the desktop's usual notation, e.g. "Ctrl+Alt+Super+G".
  static std::string displayText(const KeyCombination& combination);

 private:
  struct Shortcut {
    std::optional<KeyCombination> combination;
    std::optional<KeyCombination> defaultCombination;
    std::vector<Handler> handlers;
    bool down = false;  // the grab reported key-down and no key-up yet
  };

  void use(const std::string& name, const std::optional<KeyCombination>& combination);
  void take(const std::optional<KeyCombination>& combination);
  void giveBack(const std::optional<KeyCombination>& combination);
  bool isUsed(const KeyCombination& combination) const;
  void dispatch(const KeyCombination& combination, Phase phase);
  void run(const std::string& name, Phase phase);

  KeyGrabber& grabber_;
  KeyValueStore& store_;
  std::map<std::string, Shortcut> shortcuts_;
  LifetimeGuard alive_;
};

}  // namespace dotaru
