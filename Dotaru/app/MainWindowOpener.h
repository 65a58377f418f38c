#pragma once

#include "Dotaru/app/Section.h"

namespace dotaru {

// Brings the main window to the front on a section (the window manager).
class MainWindowOpener {
 public:
  virtual ~MainWindowOpener() = default;
  virtual void show(Section section) = 0;
  // On the section it showed last.
  virtual void showWindow() = 0;
};

}  // namespace dotaru
