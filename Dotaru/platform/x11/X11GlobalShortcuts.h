#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Dotaru/platform/GlobalShortcuts.h"

namespace dotaru {

class KeyValueStore;
class X11Connection;

// Named hot keys grabbed on the root window (XGrabKey), with every Caps Lock / Num Lock variant.
// A recorded or cleared combination is kept in the store under "dotaru.shortcut.<name>".
class X11GlobalShortcuts : public GlobalShortcuts {
 public:
  X11GlobalShortcuts(X11Connection& connection, KeyValueStore& store);
  ~X11GlobalShortcuts() override;

  void define(const std::string& name, const std::optional<KeyCombination>& defaultCombination) override;
  void onEvent(const std::string& name, Handler handler) override;
  std::optional<KeyCombination> combination(const std::string& name) const override;
  void setCombination(const std::string& name, const std::optional<KeyCombination>& combination) override;
  bool isUnavailable(const std::string& name) const override;
  std::string displayText(const KeyCombination& combination) const override;

  static std::string storeKey(const std::string& name) { return "dotaru.shortcut." + name; }

 private:
  struct Shortcut {
    std::optional<KeyCombination> combination;
    std::vector<Handler> handlers;
    unsigned int keycode = 0;  // grabbed keycode, 0 when none
    unsigned int modifiers = 0;
    bool unavailable = false;
    bool down = false;
  };

  void grab(Shortcut& shortcut);
  void ungrab(Shortcut& shortcut);
  void regrabAll();
  void handle(int type, unsigned int keycode, unsigned int state);
  std::vector<unsigned int> lockVariants() const;

  X11Connection& connection_;
  KeyValueStore& store_;
  std::map<std::string, Shortcut> shortcuts_;
};

}  // namespace dotaru
