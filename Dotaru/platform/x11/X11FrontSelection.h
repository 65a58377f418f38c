#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Dotaru/platform/FrontAppSource.h"
#include "Dotaru/platform/FrontSelection.h"

namespace dotaru {

class X11Connection;

// The PRIMARY selection, read only when its owner window belongs to the application in front:
// the owner's _NET_WM_PID (or its top-level's), else the process of the X client that made the
// window (toolkits own selections from hidden windows without that property). Converted as
// UTF8_STRING into a property of a window of our own; the answer arrives as a SelectionNotify.
class X11FrontSelection : public FrontSelection {
 public:
  X11FrontSelection(X11Connection& connection, const FrontAppSource& frontApps);
  ~X11FrontSelection() override;

  bool request() override;
  std::optional<std::string> answer() override;

  // The process that owns the PRIMARY selection, or 0.
  std::int32_t ownerPid() const;

 private:
  void received(unsigned long property);

  X11Connection& connection_;
  const FrontAppSource& frontApps_;
  unsigned long window_ = 0;
  unsigned long property_ = 0;
  bool waiting_ = false;
  std::optional<std::string> answer_;
};

}  // namespace dotaru
