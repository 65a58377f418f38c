#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontends/core/EngineBus.h"

namespace dotaru {

class ContextKeys;

// Which of the process's input contexts has the focus, as the tray is told: only fields the
// input method serves count, and the tray hears of the first that gains it and the last that loses
// it. Text the tray commits goes to the one that gained it last.
class FocusRouter {
 public:
  using Commit = std::function<void(const std::string& text)>;

  explicit FocusRouter(EngineBus& bus) : bus_(bus) {}

  // commit puts text into the context's field; needed only while it has the focus.
  void set(ContextKeys& context, bool focused, Commit commit = {});
  bool hasFocus() const { return !focused_.empty(); }
  // Typed as the user types; false when no field the input method serves has the focus.
  bool commit(const std::string& text);

 private:
  struct Focused {
    ContextKeys* context;
    Commit commit;
  };

  EngineBus& bus_;
  std::vector<Focused> focused_;  // the newest last
};

}  // namespace dotaru
