#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Dotaru/platform/KeyCombination.h"

namespace dotaru {

// Named global shortcuts: each name has a combination (its default until the user records
// another one or clears it), registered with the desktop so that it fires in any application.
// Recorded combinations persist across launches.
class GlobalShortcuts {
 public:
  enum class Phase { keyDown, keyUp };
  using Handler = std::function<void(Phase)>;

  virtual ~GlobalShortcuts() = default;

  // Defines a name with its default; registers its current combination.
  virtual void define(const std::string& name, const std::optional<KeyCombination>& defaultCombination) = 0;
  // Key-down and key-up events of a name, on the main thread.
  virtual void onEvent(const std::string& name, Handler handler) = 0;
  // The current combination, or nothing when cleared.
  virtual std::optional<KeyCombination> combination(const std::string& name) const = 0;
  // Records (or, with nothing, clears) the combination of a name; persisted and registered.
  virtual void setCombination(const std::string& name, const std::optional<KeyCombination>& combination) = 0;
  // Whether the desktop refused the current combination (another program holds it).
  virtual bool isUnavailable(const std::string& name) const = 0;
  // The combination in the desktop's usual notation, e.g. "Ctrl+Alt+Super+G".
  virtual std::string displayText(const KeyCombination& combination) const = 0;
};

}  // namespace dotaru
