#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Dotaru/platform/Rect.h"

namespace dotaru {

// The pop-up menu of other spellings for a selected word.
class VariantMenu {
 public:
  using Done = std::function<void(std::optional<std::string> picked)>;

  // True exactly while a menu is open, in any instance: the other selection shortcuts stand still.
  static inline bool isShowing = false;

  virtual ~VariantMenu() = default;

  // Where the menu hangs from: the bottom left of the selection, else of the focused element,
  // else the mouse pointer.
  virtual Point location() = 0;

  // Shows the variants of word at location; done gets the pick, or nothing when dismissed. done
  // may run before show returns (a modal menu) or later.
  void show(const std::vector<std::string>& variants, const std::string& word, Point location, Done done) {
    isShowing = true;
    present(variants, word, location, [done = std::move(done)](std::optional<std::string> picked) {
      isShowing = false;
      done(std::move(picked));
    });
  }

 protected:
  virtual void present(const std::vector<std::string>& variants, const std::string& word, Point location,
                       Done done) = 0;
};

}  // namespace dotaru
