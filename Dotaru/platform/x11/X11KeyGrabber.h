#pragma once

#include <vector>

#include "Dotaru/platform/KeyGrabber.h"

namespace dotaru {

class X11Connection;

// Hot keys grabbed on the root window (XGrabKey), with every Caps Lock / Num Lock variant, and
// grabbed again on the keys that produce them after a keymap change.
class X11KeyGrabber : public KeyGrabber {
 public:
  explicit X11KeyGrabber(X11Connection& connection);
  ~X11KeyGrabber() override;

  bool grab(const KeyCombination& combination) override;
  void release(const KeyCombination& combination) override;
  bool isGrabbed(const KeyCombination& combination) const override;
  void onEvent(Handler handler) override { handlers_.push_back(std::move(handler)); }

 private:
  struct Grab {
    KeyCombination combination;
    unsigned int keycode = 0;  // 0 when the desktop refused it
    unsigned int modifiers = 0;
    bool down = false;
  };

  bool grabKey(Grab& grab);
  void ungrabKey(Grab& grab);
  void regrabAll();
  void handle(int type, unsigned int keycode, unsigned int state);
  std::vector<unsigned int> lockVariants() const;
  Grab* find(const KeyCombination& combination);

  X11Connection& connection_;
  std::vector<Grab> grabs_;
  std::vector<Handler> handlers_;
};

}  // namespace dotaru
