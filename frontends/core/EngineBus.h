#pragma once

#include <cstdint>
#include <string>

namespace dotaru {

// What the input-method core says and asks on the session bus; each framework speaks it with its
// own D-Bus library. Answers come back to the core's TrayLinkState, on the framework's loop.
class EngineBus {
 public:
  virtual ~EngineBus() = default;

  // Whether a field the input method serves has the focus: no typed text, so every listener may hear it.
  virtual void focusChanged(bool hasFocus) = 0;
  // Typed text and the user's actions go to the tray alone (its unique name).
  virtual void correctionUndone(const std::string& tray, const std::string& word) = 0;
  virtual void shortcutPressed(const std::string& tray, const std::string& name) = 0;

  // The process behind a unique name: answered with TrayLinkState::processAnswered.
  virtual void askProcess(const std::string& owner) = 0;
  // The tray's IsCorrecting: answered with TrayLinkState::correctingAnswered.
  virtual void askCorrecting(const std::string& owner) = 0;
};

}  // namespace dotaru
