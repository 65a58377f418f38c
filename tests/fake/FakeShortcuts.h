#pragma once

#include <map>
#include <vector>

#include "Dotaru/platform/GlobalShortcuts.h"

namespace dotaru::fake {

// Global shortcuts that fire when the test presses them by name.
class FakeShortcuts : public GlobalShortcuts {
 public:
  void define(const std::string& name, const std::optional<KeyCombination>& defaultCombination) override;
  void onEvent(const std::string& name, Handler handler) override;
  std::optional<KeyCombination> combination(const std::string& name) const override;
  void setCombination(const std::string& name, const std::optional<KeyCombination>& combination) override;
  bool isUnavailable(const std::string&) const override { return false; }
  std::string displayText(const KeyCombination& combination) const override;

  // Key-down then key-up of a named shortcut, as the desktop reports a press of its combination.
  void press(const std::string& name);
  bool isDefined(const std::string& name) const { return combinations_.contains(name); }

 private:
  std::map<std::string, std::optional<KeyCombination>> combinations_;
  std::map<std::string, std::vector<Handler>> handlers_;
};

}  // namespace dotaru::fake
