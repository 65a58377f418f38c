#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Dotaru/platform/RunningApp.h"
#include "Dotaru/platform/Scheduler.h"
#include "tests/fake/FakeField.h"

namespace dotaru::fake {

// An application on the fake desktop, with one focused text field.
struct FakeApp {
  std::optional<std::string> bundleID;
  std::optional<std::string> name;
  std::int32_t pid = 0;
  bool isDotaru = false;
  FakeField field;

  // How it looks to accessibility and how it publishes its selection to other programs.
  bool reportsSelection = true;    // its selected text can be read through accessibility
  bool editable = true;            // its value is settable
  bool publishesSelection = true;  // owns the published selection while text is selected
  Scheduler::Duration selectionDelay{0};  // until it answers a request for that text

  RunningApp running() const { return {bundleID, name, pid, isDotaru}; }
};

}  // namespace dotaru::fake
