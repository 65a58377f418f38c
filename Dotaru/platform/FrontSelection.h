#pragma once

#include <optional>
#include <string>

namespace dotaru {

// The text selected in the application in front, as that application publishes it to other
// programs (on X11 the PRIMARY selection). Reading it sends the application no key and leaves
// the clipboard alone.
class FrontSelection {
 public:
  virtual ~FrontSelection() = default;
  // Asks for the text when the application in front owns the selection; false when nobody or
  // another application owns it.
  virtual bool request() = 0;
  // The answer to the last request: nothing while it is on its way, empty when the owner gave no text.
  virtual std::optional<std::string> answer() = 0;
};

}  // namespace dotaru
